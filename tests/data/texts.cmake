# Tests of the date texts typed and written for the user.
memorin_add_test(tst_datetext SOURCES data/tst_datetext.cpp)
