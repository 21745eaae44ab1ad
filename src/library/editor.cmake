# The expression editor and the writes behind it.
target_sources(memorin_core PRIVATE
  src/library/TExpressionRecords.h src/library/TExpressionRecords.cpp
)
target_sources(memorin_gui PRIVATE
  src/library/TfrmPridatVyraz.h src/library/TfrmPridatVyraz.cpp
)
