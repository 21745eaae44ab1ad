# The number edit with its up-down (the up-down itself is listed with the other shared window parts).
target_sources(memorin_gui PRIVATE
  src/widgets/TNumberEdit.h src/widgets/TNumberEdit.cpp
)
