#!/usr/bin/env bash
# Sets Memorin up (packages, build) and starts it from its program folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cd "$root/build/program"
exec ./memorin "$@"
