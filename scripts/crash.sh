#!/usr/bin/env bash
# Kills the crash driver with SIGKILL at random moments while it records answers, adds expressions and chapters,
# makes and deletes books and users; after each kill the checker opens the folder as the program would and
# checks the whole database and that every operation is wholly there or wholly absent.
# Usage: scripts/crash.sh [kills] [driver]   (200 kills by default; the driver of build/ by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-200}
driver=${2:-$root/build/tests/crashdriver}
[ -x "$driver" ] || { echo "no crash driver at $driver: build the target crashdriver first" >&2; exit 2; }

folder=$(mktemp -d)
"$driver" --init "$folder"
start=$SECONDS
for ((i = 1; i <= kills; i++)); do
  "$driver" --run "$folder" 2>"$folder/driver.err" &
  pid=$!
  # A random moment between 30 and 400 ms after the start (the driver starts in about 20 ms).
  sleep "0.$(printf '%03d' $((30 + RANDOM % 371)))"
  kill -KILL "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  if [ "$status" -ne 137 ]; then
    echo "kill $i: the driver ended by itself (status $status) before it was killed:" >&2
    cat "$folder/driver.err" >&2
    echo "the folder is kept: $folder" >&2
    exit 1
  fi
  if ! report=$("$driver" --check "$folder" 2>&1); then
    echo "kill $i: the check failed:" >&2
    echo "$report" >&2
    echo "the folder is kept: $folder" >&2
    exit 1
  fi
done
echo "$kills kills survived in $((SECONDS - start)) s; last check: $report"
rm -rf "$folder"
