# The logic of testing without windows: periods, texts.
target_sources(memorin_core PRIVATE
  src/testing/TPeriodBoundary.h src/testing/TPeriodBoundary.cpp
  src/testing/TProfileTexts.h src/testing/TProfileTexts.cpp
)
