# Testing by criteria: the test settings with the profile page, the test window, the profile dialogs.
target_sources(memorin_gui PRIVATE
  src/testing/TRangeEdits.h src/testing/TRangeEdits.cpp
  src/testing/TDateRuleGroup.h src/testing/TDateRuleGroup.cpp
  src/testing/TChapterPicker.h src/testing/TChapterPicker.cpp
  src/testing/TProfileControls.h src/testing/TProfileControls.cpp
  src/testing/TfrmNastaveniZkouseni.h src/testing/TfrmNastaveniZkouseni.cpp
  src/testing/TfrmZkouseni.h src/testing/TfrmZkouseni.cpp
  src/testing/TfrmUlozitNastaveni.h src/testing/TfrmUlozitNastaveni.cpp
  src/testing/TfrmPridatProfil.h src/testing/TfrmPridatProfil.cpp
)
