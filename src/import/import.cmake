# The readers of word lists to import: delimited text and KVTML, without windows.
target_sources(memorin_core PRIVATE
  src/import/TImportTable.h
  src/import/TDelimitedText.h src/import/TDelimitedText.cpp
  src/import/TKvtml.h src/import/TKvtml.cpp
)
