# What a teaching run reads and the value the teaching settings hand to the teaching window.
target_sources(memorin_core PRIVATE
  src/teaching/TTeachingRecords.h src/teaching/TTeachingRecords.cpp
  src/teaching/TTeachingSettings.h
  src/teaching/TTeachingChoiceModel.h src/teaching/TTeachingChoiceModel.cpp
)
