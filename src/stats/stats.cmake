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
)
