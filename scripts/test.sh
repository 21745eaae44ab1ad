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
pgdir=""
cleanup() {
  pulseaudio --kill >/dev/null 2>&1 || true
  [ -z "$pgdir" ] || "$root/scripts/pg-test-server.sh" stop "$pgdir" >/dev/null 2>&1 || true
}
trap cleanup EXIT

export QT_QPA_PLATFORM=offscreen
# A test that fails is run once more before the run counts as failed: the media tests drive the real sound
# stack, where a GStreamer pipeline was once seen to hang while a playback stopped (tst_media, editorToggle).
# A second failure still fails the run.
cd "$root/build"
ctest --output-on-failure -j 2 --repeat until-pass:2 "$@"

# The same tests once more with the tables on a PostgreSQL server: a throw-away one on loopback, stopped and
# removed afterwards. MEMORIN_SKIP_SERVER_TESTS=1 leaves this run out.
if [ "${MEMORIN_SKIP_SERVER_TESTS:-}" != 1 ]; then
  pgdir=$(mktemp -d /tmp/memorin-pg.XXXXXX)
  start=$(date +%s)
  MEMORIN_TEST_PG=$("$root/scripts/pg-test-server.sh" start "$pgdir" "${MEMORIN_TEST_PG_PORT:-55433}")
  export MEMORIN_TEST_PG
  echo "Running the tests again on the PostgreSQL server ($MEMORIN_TEST_PG)"
  ctest --output-on-failure -j 2 --repeat until-pass:2 "$@"
  echo "The server run took $(($(date +%s) - start)) s"
fi

# The fuzzing targets on their seed inputs and a fixed run from a fixed seed: the same inputs for the same
# commit (scripts/fuzz.sh with a time searches at random, longer).
"$root/scripts/fuzz.sh" --fixed 3000
