# The check of number fields bound to up-downs, shared by the settings dialogs of testing, smart testing and
# teaching; no widgets, so it goes into the core.
target_sources(memorin_core PRIVATE
  src/widgets/TNumberField.h src/widgets/TNumberField.cpp
)
