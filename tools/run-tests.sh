#!/usr/bin/env bash
# Strovia ZR4172 — runs every test of the project through ctest, in three builds:
#   build-tests  the plug-ins, the tests and the benchmarks (built, not timed), under Xvfb;
#                among them the Windows build's tests under Wine (build-windows, cross-built
#                here by tools/windows/build.sh with the programs its tests run: the console
#                host, the renderer, the preset writer and two benchmarks, which run beside
#                the Linux ones for a table of both: the times are shown, not checked), and
#                the Linux release made from its binaries and tried in a clean Debian 12
#                (debootstrap and chroot, so as root; the bare system is kept in ~/.cache)
#   build-asan   clang with AddressSanitizer and UndefinedBehaviorSanitizer: the unit tests
#                again, and the fuzz targets for a bounded time each
#   build-tsan   ThreadSanitizer on the host-like stress of concurrent calls
# The two sanitizer builds compile, at the lowest priority, while the main build's tests run.
# SPDX-License-Identifier: GPL-3.0-or-later

# Set ZR4172_FUZZ_SECONDS (before the first configure) to change the time each fuzz target
# runs (default 60).

set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-2}"
export CCACHE_BASEDIR="$PWD"   # clones in other folders share the compiler cache
export CCACHE_NOHASHDIR=1
export ZR4172_FUZZ_SECONDS="${ZR4172_FUZZ_SECONDS:-60}"
summary="$(mktemp)"
sanitizer_log="$PWD/build-tests/sanitizer-builds.log"
sanitizer_pid=""
display_file="$(mktemp)"
start=$(date +%s)

# One virtual X server for every test that needs a display, started here and stopped on every
# way out of this script (failing tests included), so none is left running.
xvfb_pid=""
stop_display() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}
start_display() {
    : > "$display_file"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
    DISPLAY=":$(head -n 1 "$display_file")"
    export DISPLAY
}
# A failing test ends this script: the sanitizer builds beside it go too.
stop_sanitizer_builds() {
    if [ -n "$sanitizer_pid" ]; then
        pkill -TERM -P "$sanitizer_pid" 2>/dev/null || true
        kill "$sanitizer_pid" 2>/dev/null || true
        wait "$sanitizer_pid" 2>/dev/null || true
    fi
}
trap 'stop_sanitizer_builds; stop_display; rm -f "$summary" "$display_file"' EXIT
start_display

configure_and_build() { # folder, extra cmake arguments...
    local folder="$1"; shift
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$folder" -j"$jobs"
}

run_ctest() { # folder, ctest arguments...
    local folder="$1"; shift
    (cd "$folder" && ctest "$@") | tee -a "$summary"
}

echo "== main build"
configure_and_build build-tests -DZR4172_WINDOWS_BUILD="$PWD/build-windows"
echo "== Windows build (MinGW-w64), tested under Wine among the main build's tests"
MANUAL="build-tests/docs/StroviaZR4172 Manual.pdf" JOBS="$jobs" bash tools/windows/build.sh --for-tests build-windows
# The Windows build's benchmarks beside the Linux build's first, with nothing else running: their
# table is read from the test's log.
run_ctest build-tests --output-on-failure -R '^Windows\.Benchmarks'
sed -n '/^benchmark .*Linux .*Windows/,/^both builds ran every benchmark/p' build-tests/Testing/Temporary/LastTest.log

# The sanitizer builds compile while the main build's tests run, at the lowest priority: most of
# those tests wait on windows, hosts, servers and Wine, and take the cores only now and then.
sanitizer_builds() {
    CC=clang CXX=clang++ configure_and_build build-asan \
        -DZR4172_SANITIZE=address,undefined -DZR4172_BUILD_PLUGINS=OFF -DZR4172_BUILD_BENCHMARKS=OFF -DZR4172_FUZZ=ON
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DZR4172_SANITIZE=thread -DZR4172_BUILD_PLUGINS=OFF -DZR4172_BUILD_BENCHMARKS=OFF
    cmake --build build-tsan -j"$jobs" --target processor_stress_test
}
echo "== the main build's tests; beside them, the sanitizer builds (log: $sanitizer_log)"
nice -n 19 bash -c "$(declare -f configure_and_build sanitizer_builds); jobs=$jobs; set -euo pipefail; sanitizer_builds" \
    > "$sanitizer_log" 2>&1 &
sanitizer_pid=$!
run_ctest build-tests --output-on-failure -j"$jobs" -E '^Windows\.Benchmarks'
if ! wait "$sanitizer_pid"; then
    tail -n 40 "$sanitizer_log"
    echo "the sanitizer builds failed (all of it: $sanitizer_log)" >&2
    exit 1
fi
sanitizer_pid=""

echo "== AddressSanitizer and UndefinedBehaviorSanitizer (clang), with the fuzz targets"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=0
run_ctest build-asan --output-on-failure -j"$jobs" -LE fuzz
run_ctest build-asan -V -L fuzz | grep -aE 'Test +#|stat::|Done [0-9]+ runs|ERROR|SUMMARY|tests passed'

echo "== ThreadSanitizer"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_ctest build-tsan --output-on-failure -R '^Stress\.'

total=$(grep -aoE 'tests failed out of [0-9]+' "$summary" | awk '{ n += $NF } END { print n + 0 }')
echo "all three builds tested in $(( $(date +%s) - start )) s"
echo "tests: $total passed, 0 failed"
