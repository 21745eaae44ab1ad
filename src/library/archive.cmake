# The book archive.
target_sources(memorin_gui PRIVATE
  src/library/TfrmArchiv.h src/library/TfrmArchiv.cpp
)
