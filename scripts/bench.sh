#!/usr/bin/env bash
# Builds Memorin in Release (build-release/), generates the large benchmark library once (cached in
# build-release/bench-data/, keyed by size, seed and generator version) and runs every benchmark on a fresh
# copy of it, each beside the same statements in the sqlite3 program; start-up runs beside an empty Qt Widgets
# program. Everything runs at nice 10. The results go to build-release/bench-results.md (and stdout).
# Usage: scripts/bench.sh [--seed N] [--size large|tiny] [--starts N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seed=1
size=large
starts=21
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    *) echo "usage: scripts/bench.sh [--seed N] [--size large|tiny] [--starts N]" >&2; exit 2 ;;
  esac
done

build="$root/build-release"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
MEMORIN_BUILD_DIR=build-release nice -n 10 "$root/scripts/setup.sh" -DCMAKE_BUILD_TYPE=Release -DMEMORIN_TESTS=OFF

version=$(sed -n 's/.*constexpr int kVersion = \([0-9]*\);.*/\1/p' "$root/bench/support/TBenchData.h")
data="$build/bench-data/$size-seed$seed-v$version"
if [ ! -f "$data/bench.ini" ]; then
  rm -rf "$data.part"
  nice -n 10 "$build/bench/bench_generate" --size "$size" --seed "$seed" "$data.part"
  rm -rf "$data"
  mv "$data.part" "$data"
fi
# The benchmarks that record answers write into the file: each run starts from the same copy.
work="$build/bench-work"
rm -rf "$work"
mkdir -p "$work"
cp "$data/memorin.db" "$data/bench.ini" "$work/"

out="$build/bench-results.md"
{
  echo "# Benchmark run $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo
  echo "Command: scripts/bench.sh --seed $seed --size $size --starts $starts (commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '?'))"
  echo
  echo "Machine: $(nproc) processors, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)," \
    "$(awk '/MemTotal/ {printf "%.1f GB", $2 / 1048576}' /proc/meminfo) memory;" \
    "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg); $(sqlite3 --version | cut -d' ' -f1 | sed 's/^/sqlite3 /')"
  echo
  raw=$(sed -n 's/^rawTextBytes=//p' "$data/bench.ini")
  db=$(stat -c %s "$data/memorin.db")
  echo "Database file: $((db / 1048576)) MB; the same values as text (CSV): $((raw / 1048576)) MB;" \
    "ratio $(awk -v a="$db" -v b="$raw" 'BEGIN {printf "%.2f", a / b}')"
  cd "$build/bench"
  nice -n 10 ./bench_startup "$build/program/memorin" ./bench_emptywindow "$work" "$build/bench-startup" "$starts"
  for b in bench_booklist bench_expressionlist bench_testing bench_smart bench_statistics bench_export \
    bench_teachingchoices; do
    nice -n 10 "./$b" "$work"
  done
  echo
  echo "## Answer checker"
  echo
  nice -n 10 ./bench_answerchecker
} | tee "$out"
echo "Results written to $out"
