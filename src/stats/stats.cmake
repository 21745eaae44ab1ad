# The statistics: the statements over the answer log and the grids' lazy rows (core), the window (GUI).
target_sources(memorin_core PRIVATE
  src/stats/TStatisticsQueries.h src/stats/TStatisticsQueries.cpp
  src/stats/TStatisticsModel.h src/stats/TStatisticsModel.cpp
)
target_sources(memorin_core PRIVATE
  src/stats/TStatisticsCsv.h src/stats/TStatisticsCsv.cpp
)
target_sources(memorin_gui PRIVATE
  src/stats/TfrmExportStatistik.h src/stats/TfrmExportStatistik.cpp
)
target_sources(memorin_gui PRIVATE
  src/stats/TDateArrows.h src/stats/TDateArrows.cpp
  src/stats/TfrmStatistiky.h src/stats/TfrmStatistiky.cpp
  src/stats/TWeeklyChart.h
)
# The chart over Qt Charts, in a module of the program folder loaded when the chart is first shown: the program
# starts without mapping Qt Charts and the OpenGL libraries it needs.
add_library(memorin_charts MODULE
  src/stats/TWeeklyChart.h
  src/stats/TQtWeeklyChart.h src/stats/TQtWeeklyChart.cpp
)
target_link_libraries(memorin_charts PRIVATE memorin_settings Qt6::Widgets Qt6::Charts)
memorin_add_module(memorin_charts)
