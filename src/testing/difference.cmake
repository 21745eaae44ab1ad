# Where a typed answer differs from the correct one, shown after the verdict.
target_sources(memorin_core PRIVATE
  src/testing/TAnswerDifference.h src/testing/TAnswerDifference.cpp
)
