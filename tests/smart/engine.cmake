# Tests of the due expressions, the days ahead and the smart temp.
memorin_add_test(tst_smartselection SOURCES smart/tst_smartselection.cpp)
