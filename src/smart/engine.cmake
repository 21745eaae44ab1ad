# Smart testing without windows: the due expressions, the smart temp and the recorder of the schedule.
target_sources(memorin_core PRIVATE
  src/smart/TSmartSelection.h src/smart/TSmartSelection.cpp
  src/smart/TSmartRecorder.h src/smart/TSmartRecorder.cpp
)
