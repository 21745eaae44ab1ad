#!/usr/bin/env bash
# Builds Memorin in Release (build-release/), generates the large benchmark library once (cached in
# build-release/bench-data/, keyed by size, seed and generator version) and runs every benchmark on a fresh
# copy of it, each beside the same statements in the sqlite3 program; start-up runs beside an empty Qt Widgets
# program. Then the same benchmarks on a PostgreSQL server: a local one started for the run with durable
# settings (scripts/pg-test-server.sh --durable, its folder build-release/bench-pg/ kept between runs), the
# library loaded there once (bench_pgload, cached as a database named by size, seed and generator version)
# and copied for each run; beside each figure the same statements in psql. Everything runs at nice 10. The
# results go to build-release/bench-results.md (and stdout).
# Usage: scripts/bench.sh [--seed N] [--size large|tiny] [--starts N] [--engine sqlite|postgresql|both]
#                         [--pg-port N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seed=1
size=large
starts=21
engine=both
pgport=55434
usage="usage: scripts/bench.sh [--seed N] [--size large|tiny] [--starts N] [--engine sqlite|postgresql|both] [--pg-port N]"
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    --engine) engine=$2; shift 2 ;;
    --pg-port) pgport=$2; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
case "$engine" in
  sqlite | postgresql | both) ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
case "$seed$pgport" in
  *[!0-9]*) echo "$usage" >&2; exit 2 ;;
esac
[ "$size" = large ] || [ "$size" = tiny ] || { echo "$usage" >&2; exit 2; }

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

# The server: started now, stopped when the command ends, however it ends; its folder stays for the next run.
pgdir="$build/bench-pg"
pgwork="$build/bench-work-pg"
pgserver=""
stop_server() {
  [ -z "$pgserver" ] || "$root/scripts/pg-test-server.sh" stop "$pgdir" --keep >/dev/null 2>&1 || true
}
trap stop_server EXIT
if [ "$engine" != sqlite ]; then
  "$root/scripts/pg-test-server.sh" start "$pgdir" "$pgport" --durable >/dev/null
  pgserver=1
  pg_() { PGOPTIONS="-c client_min_messages=warning" psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$pgport" -U postgres -d postgres "$@"; }
  library="bench_${size}_seed${seed}_v$version"
  if [ "$(pg_ -At -c "SELECT count(*) FROM pg_database WHERE datname='$library'")" != 1 ]; then
    pg_ -c "DROP DATABASE IF EXISTS ${library}_part" -c "CREATE DATABASE ${library}_part"
    rm -rf "$build/bench-pgload"
    nice -n 10 "$build/bench/bench_pgload" "$data" "$build/bench-pgload" \
      "host=127.0.0.1 port=$pgport dbname=${library}_part user=postgres"
    pg_ -c "ALTER DATABASE ${library}_part RENAME TO $library"
  fi
  # The benchmarks that record answers write into the tables: each run starts from the same copy.
  pg_ -c "DROP DATABASE IF EXISTS bench_work" \
    -c "CREATE DATABASE bench_work TEMPLATE $library STRATEGY FILE_COPY"
  rm -rf "$pgwork"
  mkdir -p "$pgwork"
  cp "$data/bench.ini" "$pgwork/"
  printf '[Server]\nHost=127.0.0.1\nPort=%s\nDatabase=bench_work\nUser=postgres\n' "$pgport" >"$pgwork/memorin.conf"
fi

out="$build/bench-results.md"
{
  echo "# Benchmark run $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo
  echo "Command: scripts/bench.sh --seed $seed --size $size --starts $starts --engine $engine (commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '?'))"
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
  benchmarks="bench_booklist bench_expressionlist bench_testing bench_smart bench_statistics bench_export
    bench_teachingchoices bench_import bench_print"
  if [ "$engine" != postgresql ]; then
    echo
    echo "# SQLite"
    nice -n 10 ./bench_startup "$build/program/memorin" ./bench_emptywindow "$work" "$build/bench-startup" "$starts"
    for b in $benchmarks; do
      nice -n 10 "./$b" "$work"
    done
    echo
    echo "## Answer checker"
    echo
    nice -n 10 ./bench_answerchecker
  fi
  if [ "$engine" != sqlite ]; then
    echo
    echo "# PostgreSQL"
    echo
    echo "Server: PostgreSQL $(pg_ -At -c 'SHOW server_version') on loopback, started by" \
      "scripts/pg-test-server.sh --durable: $(pg_ -At -f "$root/bench/server-settings.sql");" \
      "load average before this part: $(cut -d' ' -f1-3 /proc/loadavg)"
    for b in $benchmarks; do
      nice -n 10 "./$b" "$pgwork"
    done
  fi
} | tee "$out"
echo "Results written to $out"
