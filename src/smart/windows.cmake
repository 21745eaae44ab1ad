# Smart testing through its windows: the settings and the smart test window.
target_sources(memorin_gui PRIVATE
  src/smart/TfrmNastaveniChZkouseni.h src/smart/TfrmNastaveniChZkouseni.cpp
  src/smart/TfrmChytreZkouseni.h src/smart/TfrmChytreZkouseni.cpp
)
