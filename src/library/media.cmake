# Sound playback and recording, and the picture preview.
target_sources(memorin_core PRIVATE
  src/library/TWavFile.h src/library/TWavFile.cpp
)
target_sources(memorin_gui PRIVATE
  src/library/TMediaPlayer.h src/library/TMediaPlayer.cpp
  src/library/TPlaybackToggles.h src/library/TPlaybackToggles.cpp
  src/library/TfrmNahled.h src/library/TfrmNahled.cpp
)
