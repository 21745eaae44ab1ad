# The logic of testing without windows: answer checker, grade table, periods, texts.
target_sources(memorin_core PRIVATE
  src/testing/TAnswerChecker.h src/testing/TAnswerChecker.cpp
  src/testing/TGradeTable.h src/testing/TGradeTable.cpp
  src/testing/TPeriodBoundary.h src/testing/TPeriodBoundary.cpp
  src/testing/TProfileTexts.h src/testing/TProfileTexts.cpp
)
