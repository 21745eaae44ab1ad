# Sources of src/platform.
target_sources(memorin_core PRIVATE
  src/platform/TClock.h
  src/platform/TRandom.h
  src/platform/TRegionalSettings.h src/platform/TRegionalSettings.cpp
  src/platform/TIniFile.h src/platform/TIniFile.cpp
  src/platform/TMessageService.h
  src/platform/TFileDialogService.h
  src/platform/TEnvironment.h src/platform/TEnvironment.cpp
  src/platform/TServices.h
  src/platform/TModules.h src/platform/TModules.cpp
)
target_sources(memorin_gui PRIVATE
  src/platform/TQtMessageService.h src/platform/TQtMessageService.cpp
  src/platform/TQtFileDialogService.h src/platform/TQtFileDialogService.cpp
  src/platform/TWindowPlacement.h src/platform/TWindowPlacement.cpp
  src/platform/TWidgets.h src/platform/TWidgets.cpp
)
