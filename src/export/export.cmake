# What both CSV exports share: the target path's checks, the quoting of awkward values, the Windows-1250 text
# writer, the progress window.
target_sources(memorin_core PRIVATE
  src/export/TWindows1250.h src/export/TWindows1250.cpp
  src/export/TWindows1250Writer.h src/export/TWindows1250Writer.cpp
  src/export/TCsvField.h
  src/export/TCsvDestination.h src/export/TCsvDestination.cpp
  src/export/TExportProgress.h
)
target_sources(memorin_gui PRIVATE
  src/export/TfrmExportPrubeh.h src/export/TfrmExportPrubeh.cpp
  src/export/TCsvExportRun.h src/export/TCsvExportRun.cpp
)
