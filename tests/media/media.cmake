# Sound playback and recording on the real media stack, and the picture preview.
memorin_add_test(tst_media SOURCES media/tst_media.cpp GUI LABELS media)
target_compile_definitions(tst_media PRIVATE
  MEMORIN_RESOURCES="${CMAKE_SOURCE_DIR}/resources"
  MEMORIN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/library/data")
memorin_add_test(tst_nahled SOURCES media/tst_nahled.cpp GUI)
# The WAV header reader and writer, without the media stack.
memorin_add_test(tst_wavfile SOURCES media/tst_wavfile.cpp)
# The test asks Qt Multimedia itself whether the sound server is there.
target_link_libraries(tst_media PRIVATE Qt6::Multimedia)
# Pronunciation: the speaker and the button "Vyslovit" over an engine of the test, and real speech through the
# module and speech-dispatcher (label media: it needs the test command's sound server).
memorin_add_test(tst_speaker SOURCES media/tst_speaker.cpp GUI)
memorin_add_test(tst_speech SOURCES media/tst_speech.cpp GUI LABELS media)
# A sound on a machine without sound output: the sound server and the sound cards are put out of reach.
memorin_add_test(tst_nosound SOURCES media/tst_nosound.cpp GUI LABELS media)
target_compile_definitions(tst_nosound PRIVATE MEMORIN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/library/data")
target_link_libraries(tst_nosound PRIVATE Qt6::Multimedia)
set_property(TEST tst_nosound APPEND PROPERTY ENVIRONMENT
  "PULSE_SERVER=unix:/nonexistent/memorin-no-sound" "PIPEWIRE_REMOTE=/nonexistent/memorin-no-sound"
  "ALSA_CONFIG_PATH=/nonexistent/memorin-no-sound")
