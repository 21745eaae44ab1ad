# The ways into the modes and back, by mouse and by key, and the keyboard order of the start and main windows.
memorin_add_test(tst_navigation SOURCES app/tst_navigation.cpp library/TLibraryTestKit.h GUI)
