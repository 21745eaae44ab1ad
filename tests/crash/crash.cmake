# The crash driver and its checker: the data layer's operations in a loop, killed at random moments by
# scripts/crash.sh, and the checks that every operation is wholly there or wholly absent afterwards.
add_library(memorin_crashcheck STATIC crash/TCrashCheck.h crash/TCrashCheck.cpp)
target_include_directories(memorin_crashcheck PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/crash)
target_link_libraries(memorin_crashcheck PUBLIC memorin_core)

add_executable(crashdriver crash/crashdriver.cpp)
target_link_libraries(crashdriver PRIVATE memorin_crashcheck)

# The checker finds every kind of half-done operation.
memorin_add_test(tst_crashcheck SOURCES crash/tst_crashcheck.cpp)
target_link_libraries(tst_crashcheck PRIVATE memorin_crashcheck)

# Two copies of the driver answer one shared book at the same time.
memorin_add_test(tst_twocopies SOURCES crash/tst_twocopies.cpp)
target_link_libraries(tst_twocopies PRIVATE memorin_crashcheck)
target_compile_definitions(tst_twocopies PRIVATE CRASHDRIVER="$<TARGET_FILE:crashdriver>")
add_dependencies(tst_twocopies crashdriver)

# A short crash run: 20 kills at random moments.
add_test(NAME crash_kills COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/crash.sh 20 $<TARGET_FILE:crashdriver>)
set_tests_properties(crash_kills PROPERTIES TIMEOUT 300 ENVIRONMENT "LC_ALL=C.UTF-8")
