memorin_add_test(tst_startup SOURCES app/tst_startup.cpp GUI)
memorin_add_test(tst_prihlaseni SOURCES app/tst_prihlaseni.cpp GUI)
memorin_add_test(tst_pridatuzivatele SOURCES app/tst_pridatuzivatele.cpp GUI)
memorin_add_test(tst_cekaci SOURCES app/tst_cekaci.cpp GUI)
