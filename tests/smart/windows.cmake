# Smart testing through its windows.
memorin_add_test(tst_chytrezkouseni SOURCES smart/tst_chytrezkouseni.cpp testing/TTestingKit.h GUI)
