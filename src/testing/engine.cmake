# The engine shared by every mode that asks questions: settings value, run, recorders, candidate set and temp.
target_sources(memorin_core PRIVATE
  src/testing/TTestSettings.h
  src/testing/TTestItem.h
  src/testing/TAnswerRecorder.h
  src/testing/TAnswerLog.h src/testing/TAnswerLog.cpp
  src/testing/TTestRun.h src/testing/TTestRun.cpp
  src/testing/TTestSelection.h src/testing/TTestSelection.cpp
)
