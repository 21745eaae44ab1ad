# The statistics window and the two CSV exports, driven through their controls.
foreach(stats_test tst_statistiky tst_exportstatistik)
  memorin_add_test(${stats_test} SOURCES stats/${stats_test}.cpp stats/TStatsTestKit.h stats/TStatsTestKit.cpp GUI)
endforeach()
# The chart's series are read back through Qt Charts.
target_link_libraries(tst_statistiky PRIVATE Qt6::Charts)
memorin_add_test(tst_exportvyrazu SOURCES library/tst_exportvyrazu.cpp stats/TStatsTestKit.h stats/TStatsTestKit.cpp
                 GUI)
target_include_directories(tst_exportvyrazu PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/stats)
memorin_add_test(tst_csv SOURCES stats/tst_csv.cpp)
