# Window parts shared by the modes that ask questions: the question panel and the up-down of number edits.
target_sources(memorin_gui PRIVATE
  src/widgets/TQuestionPanel.h src/widgets/TQuestionPanel.cpp
  src/widgets/TSpeakButton.h src/widgets/TSpeakButton.cpp
  src/widgets/TUpDown.h src/widgets/TUpDown.cpp
)
