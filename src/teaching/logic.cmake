# The teaching walk and texts without windows.
target_sources(memorin_core PRIVATE
  src/teaching/TTeachingSchedule.h src/teaching/TTeachingSchedule.cpp
  src/teaching/TTeachingTexts.h src/teaching/TTeachingTexts.cpp
)
