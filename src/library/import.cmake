# The import of expressions from a word list: the planning and storing without windows, and its dialogs.
target_sources(memorin_core PRIVATE
  src/library/TExpressionImport.h src/library/TExpressionImport.cpp
)
target_sources(memorin_gui PRIVATE
  src/library/TfrmImportVyrazu.h src/library/TfrmImportVyrazu.cpp
  src/library/TfrmImportPrubeh.h src/library/TfrmImportPrubeh.cpp
)
