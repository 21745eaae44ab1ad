# The library: the main window, the book and chapter editors and the window-free operations behind them.
target_sources(memorin_core PRIVATE
  src/library/TChapterModel.h src/library/TChapterModel.cpp
  src/library/TExpressionModel.h src/library/TExpressionModel.cpp
  src/library/TLibraryDeletion.h src/library/TLibraryDeletion.cpp
  src/library/TLibraryRecords.h src/library/TLibraryRecords.cpp
)
target_sources(memorin_gui PRIVATE
  src/library/TfrmHlavni.h src/library/TfrmHlavni.cpp
  src/library/TfrmPridatKnihu.h src/library/TfrmPridatKnihu.cpp
  src/library/TfrmPridatKapitolu.h src/library/TfrmPridatKapitolu.cpp
)
