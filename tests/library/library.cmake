memorin_add_test(tst_hlavni SOURCES library/tst_hlavni.cpp library/TLibraryTestKit.h GUI)
memorin_add_test(tst_pridatknihu SOURCES library/tst_pridatknihu.cpp library/TLibraryTestKit.h GUI)
memorin_add_test(tst_pridatkapitolu SOURCES library/tst_pridatkapitolu.cpp library/TLibraryTestKit.h GUI)
memorin_add_test(tst_expressionorder SOURCES library/tst_expressionorder.cpp)
