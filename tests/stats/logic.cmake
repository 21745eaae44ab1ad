# Tests of the statistics logic and the Windows-1250 text writer.
memorin_add_test(tst_successtext SOURCES stats/tst_successtext.cpp)
memorin_add_test(tst_windows1250 SOURCES stats/tst_windows1250.cpp)
