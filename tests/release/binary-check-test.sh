#!/usr/bin/env bash
# Strovia ZR4172 — tools/release/check-binaries.sh passes the built plug-ins and programs, and
# rejects a plug-in built the careless way for each thing it grew: a library outside the
# allow-list, the system's C++ runtime, a glibc symbol newer than the baseline, an export more.
# The README names the baseline the check holds the binaries to.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: binary-check-test.sh SOURCE_ROOT GROWN_PLUGIN KIND=FILE...

set -uo pipefail
root="$1" grown="$2"
shift 2
check="$root/tools/release/check-binaries.sh"
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

echo "== the built binaries"
bash "$check" "$@" || fail "the built binaries breach the rules"

echo "== a plug-in that grew"
grown_output="$(bash "$check" "VST3=$grown")"
status=$?
echo "$grown_output"
[ "$status" -ne 0 ] || fail "the grown plug-in passed"
for reason in "needs libz.so.1, which is not in" "needs libstdc++.so.6, which is not in" \
              "uses the system's C++ runtime: " "newer than [0-9.]*: .*arc4random@GLIBC_2.36" \
              "exports 1 symbols more than it may, among them: zr4172_grown_extra"; do
    grep -q -- "$reason" <<< "$grown_output" || fail "not rejected for: $reason"
done

baseline="$(awk '$1 == "glibc" { print $2 }' "$root/tools/release/portable-binaries.txt")"
grep -qF "glibc $baseline" "$root/README.md" || fail "the README does not name the baseline glibc $baseline"

if [ "$failures" -gt 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo "the binaries are portable, and the check notices one that is not"
