#!/usr/bin/env bash
# Builds the fuzzing targets of fuzz/ with clang and libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer
# on) into build-fuzz/ and runs each of them for the given number of seconds, starting from its seed corpus
# fuzz/corpus/<target>/. Fails on any crash, broken check, sanitizer report, hang or memory blow-up; the
# input that caused it is kept in build-fuzz/artifacts/. Prints the executions of every target.
# Usage: scripts/fuzz.sh [seconds-per-target]   (default 60): a random search from a new seed each time;
#        scripts/fuzz.sh --fixed [runs-per-target] (default 3000): every seed input once, then that many inputs
#        from the fixed seed 1, so that the same commit always runs the same inputs (the test command's run: it
#        fails only for a fault that the commit itself brings in). An input the random search finds joins
#        fuzz/corpus/<target>/ together with its fix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --fixed ]; then
  runs=${2:-3000}
  limits=(-seed=1 -runs="$runs")
  describe="$runs inputs from seed 1"
else
  seconds=${1:-60}
  limits=(-max_total_time="$seconds")
  describe="${seconds} s"
fi
build="$root/build-fuzz"

source "$root/scripts/packages.sh"
# clang 14 and its run-time libraries (libFuzzer and the sanitizers); Qt Core for the code under test.
install_missing clang-14 libclang-rt-14-dev cmake ninja-build qt6-base-dev

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/artifacts" "$build/logs"
failed=()
for seeds in "$root"/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  # New inputs go to a scratch folder; the committed seeds stay as they are.
  work=$(mktemp -d)
  log="$build/logs/$target.log"
  status=0
  "$build/fuzz_$target" "${limits[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$work" "$seeds" >"$log" 2>&1 || status=$?
  rm -rf "$work"
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "fuzz_$target: FAILED (exit $status); log $log"
    grep -E -m 20 "ERROR|runtime error|check failed|SUMMARY|Test unit written" "$log" || tail -n 30 "$log"
  else
    echo "fuzz_$target: ${executed:-?} executions ($describe), no fault"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
