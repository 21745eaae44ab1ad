# The logic of statistics without windows: the success text.
target_sources(memorin_core PRIVATE
  src/stats/TSuccessText.h src/stats/TSuccessText.cpp
)
