#!/usr/bin/env bash
# Installs the Debian packages Memorin needs (only those missing) and builds it into build/.
# Usage: scripts/setup.sh [extra cmake options...]
# With MEMORIN_PACKAGES_ONLY=1 it installs the packages and stops there (for scripts that build elsewhere).
# MEMORIN_BUILD_DIR names another build folder (the benchmark command builds Release in build-release/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/${MEMORIN_BUILD_DIR:-build}"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-psql libsodium-dev
  libgl-dev
  # the Czech collation is registered on the connections of Qt's SQLite driver through the engine's own interface
  libsqlite3-dev
  gstreamer1.0-plugins-good gstreamer1.0-plugins-base qt6-translations-l10n
  # sounds as people have them: -base plays Ogg Vorbis and Opus, -good FLAC and the M4A container, libav AAC
  gstreamer1.0-libav
  # pronunciation without a recording: Qt TextToSpeech over speech-dispatcher with the espeak-ng voices (offline)
  qt6-speech-dev qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  # Qt TextToSpeech's headers and CMake package include Qt's QML integration header (nothing of QML is used)
  qt6-declarative-dev
  # for the tests: a sound server with null devices, sox and GStreamer's gst-launch-1.0 to make test sounds
  pulseaudio sox gstreamer1.0-tools
  # for the benchmarks, built and run once on a tiny library by the tests: the same statements in sqlite3
  sqlite3 libsqlite3-dev
  # the font of the printed word lists and test sheets (Czech, Cyrillic and Greek letters, embedded in a PDF),
  # and for the tests pdftotext, which reads such a PDF back
  fonts-dejavu-core poppler-utils
  # for the tests on a database server: a throw-away local PostgreSQL server (scripts/pg-test-server.sh)
  postgresql
)
source "$root/scripts/packages.sh"
install_missing "${packages[@]}"
[ "${MEMORIN_PACKAGES_ONLY:-}" != 1 ] || exit 0

cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" -j "$(nproc)"
