# The teaching settings and the teaching window, driven in-process.
foreach(teaching_test tst_nastavenivyuky tst_vyuka)
  memorin_add_test(${teaching_test} SOURCES teaching/${teaching_test}.cpp teaching/TTeachingTestKit.h GUI)
endforeach()
# The teaching window's sounds on the real media stack.
memorin_add_test(tst_vyukamedia SOURCES teaching/tst_vyukamedia.cpp teaching/TTeachingTestKit.h GUI LABELS media)
target_compile_definitions(tst_vyukamedia PRIVATE MEMORIN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/library/data")
# The test asks Qt Multimedia itself whether the sound server is there.
target_link_libraries(tst_vyukamedia PRIVATE Qt6::Multimedia)
