# The logic of statistics and exports without windows: success text, Windows-1250 text.
target_sources(memorin_core PRIVATE
  src/stats/TSuccessText.h src/stats/TSuccessText.cpp
  src/stats/TWindows1250.h src/stats/TWindows1250.cpp
  src/stats/TWindows1250Writer.h src/stats/TWindows1250Writer.cpp
)
