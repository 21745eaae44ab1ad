# The engine shared by every mode that asks questions (tests, smart tests, teaching): the answer checker, the
# grade table, the number-field checks, the settings value, the run, its recorders and the marked difference.
target_sources(memorin_core PRIVATE
  src/questions/TAnswerChecker.h src/questions/TAnswerChecker.cpp
  src/questions/TGradeTable.h src/questions/TGradeTable.cpp
  src/questions/TNumberField.h src/questions/TNumberField.cpp
  src/questions/TTestSettings.h
  src/questions/TTestItem.h
  src/questions/TAnswerRecorder.h
  src/questions/TAnswerLog.h src/questions/TAnswerLog.cpp
  src/questions/TTestRun.h src/questions/TTestRun.cpp
  src/questions/TAnswerDifference.h src/questions/TAnswerDifference.cpp
)
