# The parts every window shares: placement, column layouts, navigation between the modes.
memorin_add_test(tst_windowparts SOURCES platform/tst_windowparts.cpp GUI)
# Every file dialog of the program over a live database: the engine's files are neither shown nor opened.
memorin_add_test(tst_filedialoglocks SOURCES platform/tst_filedialoglocks.cpp GUI)
