# The teaching settings and the teaching window, driven in-process.
foreach(teaching_test tst_nastavenivyuky tst_vyuka)
  memorin_add_test(${teaching_test} SOURCES teaching/${teaching_test}.cpp teaching/TTeachingTestKit.h GUI)
endforeach()
