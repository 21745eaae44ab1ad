# Texts shared by every subsystem: dates typed and written for the user, and the Czech count forms.
target_sources(memorin_core PRIVATE
  src/data/TDateText.h src/data/TDateText.cpp
  src/data/TCzechPlural.h
)
