# Tests of the smart-testing schedule.
memorin_add_test(tst_smartschedule SOURCES smart/tst_smartschedule.cpp)
