# The smart-testing schedule without windows.
target_sources(memorin_core PRIVATE
  src/smart/TSmartSchedule.h src/smart/TSmartSchedule.cpp
)
