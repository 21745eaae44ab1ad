# Parts shared by every window: the options keys, placement, grid column layouts, add/edit dialogs and the
# navigation between the modes.
target_sources(memorin_core PRIVATE
  src/platform/TOptionKeys.h src/platform/TOptionKeys.cpp
)
target_sources(memorin_gui PRIVATE
  src/platform/TColumnLayout.h src/platform/TColumnLayout.cpp
  src/platform/TAddEditDialog.h src/platform/TAddEditDialog.cpp
  src/platform/TNavigation.h src/platform/TNavigation.cpp
  src/platform/TLazyWindow.h
  src/platform/TWizardDialog.h src/platform/TWizardDialog.cpp
)
