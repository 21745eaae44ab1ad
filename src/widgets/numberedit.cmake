# The number edit with its up-down, shared by the settings dialogs.
target_sources(memorin_gui PRIVATE
  src/widgets/TUpDown.h src/widgets/TUpDown.cpp
  src/widgets/TNumberEdit.h src/widgets/TNumberEdit.cpp
)
