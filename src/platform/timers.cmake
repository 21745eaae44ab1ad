# The clock and the window timers that run on it.
target_sources(memorin_core PRIVATE
  src/platform/TClock.cpp
  src/platform/TClockTimer.h src/platform/TClockTimer.cpp
)
