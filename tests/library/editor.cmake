# The expression editor: its window behaviour, and its recording and playing on the real media stack together
# with the main window's sound and picture buttons. Both record through the sound server: label media.
foreach(editor_test tst_pridatvyraz tst_vyrazmedia)
  memorin_add_test(${editor_test} SOURCES library/${editor_test}.cpp library/TEditorTestKit.h
                   library/TLibraryTestKit.h GUI LABELS media)
  target_compile_definitions(${editor_test} PRIVATE
    MEMORIN_RESOURCES="${CMAKE_SOURCE_DIR}/resources"
    MEMORIN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/library/data")
  # The test asks Qt Multimedia itself whether the sound server is there.
  target_link_libraries(${editor_test} PRIVATE Qt6::Multimedia)
endforeach()
