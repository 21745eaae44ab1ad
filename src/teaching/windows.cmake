# The teaching settings and the teaching window.
target_sources(memorin_gui PRIVATE
  src/teaching/TfrmNastaveniVyuky.h src/teaching/TfrmNastaveniVyuky.cpp
  src/teaching/TfrmVyuka.h src/teaching/TfrmVyuka.cpp
)
