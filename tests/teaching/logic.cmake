# Tests of the teaching walk and texts.
memorin_add_test(tst_teachingschedule SOURCES teaching/tst_teachingschedule.cpp)
