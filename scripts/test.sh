#!/usr/bin/env bash
# Sets Memorin up (packages, build with warnings as errors) and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" -DMEMORIN_WERROR=ON

# The media tests play and record through a real sound server with a null sink and a null source.
export XDG_RUNTIME_DIR=$(mktemp -d)
pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
  --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=speaker" --load="module-null-source source_name=mic" \
  >/dev/null 2>&1 || echo "warning: pulseaudio did not start"
trap 'pulseaudio --kill >/dev/null 2>&1 || true' EXIT

export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure -j 2 "$@"

# A short fuzzing run, a few seconds for each target (scripts/fuzz.sh runs them longer).
"$root/scripts/fuzz.sh" 4
