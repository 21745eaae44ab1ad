# Testing by criteria through its windows.
memorin_add_test(tst_zkouseni SOURCES testing/tst_zkouseni.cpp testing/TTestingKit.h GUI)
memorin_add_test(tst_nastavenizkouseni SOURCES testing/tst_nastavenizkouseni.cpp testing/TTestingKit.h GUI)
memorin_add_test(tst_profily SOURCES testing/tst_profily.cpp testing/TTestingKit.h GUI)
