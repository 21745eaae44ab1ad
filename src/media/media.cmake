# Sound playback and recording, and the picture preview: used by the library and by every mode that asks questions.
target_sources(memorin_core PRIVATE
  src/media/TWavFile.h src/media/TWavFile.cpp
)
target_sources(memorin_gui PRIVATE
  src/media/TMediaPlayer.h src/media/TMediaPlayer.cpp
  src/media/TPlaybackToggles.h src/media/TPlaybackToggles.cpp
  src/media/TfrmNahled.h src/media/TfrmNahled.cpp
)
