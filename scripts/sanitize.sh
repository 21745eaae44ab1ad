#!/usr/bin/env bash
# Builds Memorin and every test with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/
# and runs the whole test suite there, with the same sound server and offscreen platform as scripts/test.sh.
# Fails when a test fails or when any process (a test or a program it starts) wrote a sanitizer report.
# Slow: the build alone takes several times the usual one. Extra arguments go to ctest (for example -R media).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-sanitize"
started=$(date +%s)

# Same packages as the usual build; nothing more is needed, gcc brings both sanitizers' run-time libraries.
MEMORIN_PACKAGES_ONLY=1 "$root/scripts/setup.sh"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DMEMORIN_WERROR=ON -DMEMORIN_BENCH=OFF
cmake --build "$build" -j "$(nproc)"

# Every report goes to a file of its own (one per process), so that a report from a child process is not lost.
reports=$(mktemp -d)
# The full unwinder on every allocation: Qt and GLib are built without frame pointers, and the fast one loses
# the frames that tell a leak of a system library (suppressed below) from one of ours.
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize/lsan.supp:print_suppressions=0"

# The media tests play and record through a real sound server with a null sink and a null source.
export XDG_RUNTIME_DIR=$(mktemp -d)
pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
  --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=speaker" --load="module-null-source source_name=mic" \
  >/dev/null 2>&1 || echo "warning: pulseaudio did not start"
trap 'pulseaudio --kill >/dev/null 2>&1 || true' EXIT

export QT_QPA_PLATFORM=offscreen
# Recording under the full unwinder takes minutes: more than the five minutes QtTest allows a test function.
export QTEST_FUNCTION_TIMEOUT=1800000
status=0
(cd "$build" && ctest --output-on-failure -j 2 "$@") || status=$?

shopt -s nullglob
found=("$reports"/*)
if [ ${#found[@]} -gt 0 ]; then
  echo "Sanitizer reports: ${#found[@]}"
  for f in "${found[@]}"; do
    echo "=== $f"
    cat "$f"
  done
  status=1
else
  echo "Sanitizer reports: 0"
fi
echo "Sanitizer run (build and tests): $(( $(date +%s) - started )) s"
exit $status
