# The export of expressions to CSV: the writing without windows, and its dialog.
target_sources(memorin_core PRIVATE
  src/library/TExpressionCsv.h src/library/TExpressionCsv.cpp
)
target_sources(memorin_gui PRIVATE
  src/library/TfrmExportVyrazu.h src/library/TfrmExportVyrazu.cpp
)
