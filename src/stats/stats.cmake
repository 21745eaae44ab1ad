# The statistics: the statements over the answer log and the grids' lazy rows (core), the window (GUI).
target_sources(memorin_core PRIVATE
  src/stats/TStatisticsQueries.h src/stats/TStatisticsQueries.cpp
  src/stats/TStatisticsModel.h src/stats/TStatisticsModel.cpp
)
