# Tests of the question engine without windows.
memorin_add_test(tst_testrun SOURCES testing/tst_testrun.cpp)
memorin_add_test(tst_testselection SOURCES testing/tst_testselection.cpp)
