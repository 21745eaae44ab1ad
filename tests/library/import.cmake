# The import of expressions: planning and storing on both engines, the round trip of the program's own export,
# and the dialog opened from the main window.
memorin_add_test(tst_importvyrazu SOURCES library/tst_importvyrazu.cpp library/TLibraryTestKit.h GUI)
