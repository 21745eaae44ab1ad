# The test profile files of the program folder, read and written by testing, removed by deletions.
target_sources(memorin_core PRIVATE
  src/data/TProfileFiles.h src/data/TProfileFiles.cpp
)
