# Sound playback and recording, and the picture preview: used by the library and by every mode that asks questions.
target_sources(memorin_core PRIVATE
  src/media/TWavFile.h src/media/TWavFile.cpp
  src/media/TMediaFormats.h src/media/TMediaFormats.cpp
)
target_sources(memorin_gui PRIVATE
  src/media/TMediaEngine.h
  src/media/TMediaPlayer.h src/media/TMediaPlayer.cpp
  src/media/TPlaybackToggles.h src/media/TPlaybackToggles.cpp
  src/media/TPictureReader.h src/media/TPictureReader.cpp
  src/media/TSpeechEngine.h
  src/media/TSpeaker.h src/media/TSpeaker.cpp
  src/media/TfrmNahled.h src/media/TfrmNahled.cpp
)
# The sound device over Qt Multimedia, in a module of the program folder loaded on the first sound: the program
# starts without mapping Qt Multimedia, PulseAudio and the codecs. It carries its own copy of the WAV reader.
add_library(memorin_media MODULE
  src/media/TMediaEngine.h
  src/media/TQtMediaEngine.h src/media/TQtMediaEngine.cpp
  src/media/TWavFile.h src/media/TWavFile.cpp
  src/media/TMediaFormats.h src/media/TMediaFormats.cpp
)
target_link_libraries(memorin_media PRIVATE memorin_settings Qt6::Core Qt6::Multimedia)
memorin_add_module(memorin_media)
# Speech synthesis over Qt TextToSpeech (speech-dispatcher with the espeak-ng voices), in a module loaded when a
# text is first pronounced or the book editor first lists the voices' languages.
add_library(memorin_speech MODULE
  src/media/TSpeechEngine.h
  src/media/TQtSpeechEngine.h src/media/TQtSpeechEngine.cpp
)
find_package(Qt6 6.4 REQUIRED COMPONENTS TextToSpeech)
target_link_libraries(memorin_speech PRIVATE memorin_settings Qt6::Core Qt6::TextToSpeech)
memorin_add_module(memorin_speech)
