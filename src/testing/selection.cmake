# The candidate set of a test and the working table temp.
target_sources(memorin_core PRIVATE
  src/testing/TTestSelection.h src/testing/TTestSelection.cpp
)
