# What both CSV exports share: the target path's checks, the quoting of awkward values, the progress window.
target_sources(memorin_core PRIVATE
  src/export/TCsvField.h
  src/export/TCsvDestination.h src/export/TCsvDestination.cpp
  src/export/TExportProgress.h
)
target_sources(memorin_gui PRIVATE
  src/export/TfrmExportPrubeh.h src/export/TfrmExportPrubeh.cpp
)
