# Word lists and test sheets: the pages and the draw without a window; the dialog and the PDF it writes, read
# back with pdftotext (poppler-utils).
memorin_add_test(tst_printlayout SOURCES library/tst_printlayout.cpp)
memorin_add_test(tst_tisk SOURCES library/tst_tisk.cpp library/TLibraryTestKit.h GUI)
# The full disk of the exports' tests.
target_include_directories(tst_tisk PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/stats)
