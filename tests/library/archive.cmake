memorin_add_test(tst_archiv SOURCES library/tst_archiv.cpp GUI)
