# The parts every window shares: placement, column layouts, navigation between the modes.
memorin_add_test(tst_windowparts SOURCES platform/tst_windowparts.cpp GUI)
