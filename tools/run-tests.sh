#!/usr/bin/env bash
# Runs every test of the project through ctest, in three builds:
#   build-tests  the plug-ins, the tests and the benchmarks (built, not timed), under Xvfb
#   build-asan   clang with AddressSanitizer and UndefinedBehaviorSanitizer: the unit tests
#                again, and the fuzz targets for a bounded time each
#   build-tsan   ThreadSanitizer on the host-like stress of concurrent calls
# Set ZR4172_FUZZ_SECONDS (before the first configure) to change the time each fuzz target
# runs (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-2}"
export CCACHE_BASEDIR="$PWD"   # clones in other folders share the compiler cache
export CCACHE_NOHASHDIR=1
export ZR4172_FUZZ_SECONDS="${ZR4172_FUZZ_SECONDS:-60}"
summary="$(mktemp)"
trap 'rm -f "$summary"' EXIT
start=$(date +%s)

configure_and_build() { # folder, extra cmake arguments...
    local folder="$1"; shift
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$folder" -j"$jobs"
}

run_ctest() { # folder, ctest arguments...
    local folder="$1"; shift
    (cd "$folder" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest "$@") | tee -a "$summary"
}

echo "== main build"
configure_and_build build-tests
run_ctest build-tests --output-on-failure -j"$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer (clang), with the fuzz targets"
CC=clang CXX=clang++ configure_and_build build-asan \
    -DZR4172_SANITIZE=address,undefined -DZR4172_BUILD_PLUGINS=OFF -DZR4172_BUILD_BENCHMARKS=OFF -DZR4172_FUZZ=ON
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=0
run_ctest build-asan --output-on-failure -j"$jobs" -LE fuzz
run_ctest build-asan -V -L fuzz | grep -aE 'Test +#|stat::|Done [0-9]+ runs|ERROR|SUMMARY|tests passed'

echo "== ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZR4172_SANITIZE=thread -DZR4172_BUILD_PLUGINS=OFF -DZR4172_BUILD_BENCHMARKS=OFF
cmake --build build-tsan -j"$jobs" --target processor_stress_test
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_ctest build-tsan --output-on-failure -R '^Stress\.'

total=$(grep -aoE 'tests failed out of [0-9]+' "$summary" | awk '{ n += $NF } END { print n + 0 }')
echo "all three builds tested in $(( $(date +%s) - start )) s"
echo "tests: $total passed, 0 failed"
