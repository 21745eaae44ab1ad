#!/usr/bin/env bash
# Installs the Debian packages Memorin needs (only those missing) and builds it into build/.
# Usage: scripts/setup.sh [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-psql libsodium-dev
  libgl-dev
  gstreamer1.0-plugins-good gstreamer1.0-plugins-base qt6-translations-l10n
  # for the tests: a sound server with null devices, and sox to make test sounds
  pulseaudio sox
  # for the tests on a database server: a throw-away local PostgreSQL server (scripts/pg-test-server.sh)
  postgresql
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$root/build" -G Ninja "$@"
cmake --build "$root/build" -j "$(nproc)"
