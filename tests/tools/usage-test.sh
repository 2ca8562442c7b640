#!/usr/bin/env bash
# Strovia ZR4172 — the scripts that print their usage on a wrong call print the whole of it:
# the comment block under the file header, from its first line, with every option it names.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage-test.sh SOURCE_DIR

set -uo pipefail
source_dir="$1"
failures=0
check() { # script, expected first line, an option the usage must name, arguments...
    local script="$1" first="$2" option="$3" out status
    shift 3
    out="$(bash "$source_dir/tools/$script" "$@" 2>&1 >/dev/null)"
    status=$?
    if [ "$status" -ne 2 ]; then
        echo "FAIL: $script $* exited with $status, not 2"; failures=$((failures + 1))
    fi
    if [ "$(printf '%s\n' "$out" | head -n 1)" != "$first" ]; then
        echo "FAIL: $script's usage starts with: $(printf '%s\n' "$out" | head -n 1)"; failures=$((failures + 1))
    fi
    if ! printf '%s\n' "$out" | grep -q -- "$option"; then
        echo "FAIL: $script's usage does not name $option"; failures=$((failures + 1))
    fi
}
check juce-patch.sh "  tools/juce-patch.sh edit NAME.patch [MODULE...]" "save NAME.patch"
check measure-idle.sh \
    "A wake-up is a voluntary context switch of a thread (it went to sleep and was woken again);" "Add -v" \
    --no-such-option
check measure-render-instructions.sh \
    "The figure is (Ir with the effect on − Ir with it off) / 96000 frames, so the renderer's own" "--keep DIR" \
    --no-such-option
[ "$failures" -eq 0 ] && echo "all usages whole"
exit "$failures"
