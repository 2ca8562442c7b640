#!/usr/bin/env bash
# Strovia ZR4172 — tools/measure-window-cpu.sh ends with a message, never hangs, when its X
# server or the app does not come up.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: measure-window-cpu-test.sh SOURCE_ROOT

set -uo pipefail
root="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

mkdir -p "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' > "$scratch/bin/Xvfb"
chmod +x "$scratch/bin/Xvfb"
printf '#!/bin/sh\nexec sleep 60\n' > "$scratch/windowless-app"
chmod +x "$scratch/windowless-app"

check() { # what, expected message, environment and command...
    local what="$1" says="$2"
    shift 2
    local output status
    output="$(timeout 60 env "$@" 2>&1)"
    status=$?
    if [ "$status" -eq 124 ]; then
        echo "FAILED: $what: still waiting after 60 s"
        failures=$((failures + 1))
    elif [ "$status" -eq 0 ] || ! grep -qF "$says" <<< "$output"; then
        echo "FAILED: $what: status $status, said: $output"
        failures=$((failures + 1))
    fi
}

check "an app that ends at once" "ended before its window appeared" \
    ZR4172_WAIT_SECONDS=5 bash "$root/tools/measure-window-cpu.sh" /bin/true 1
check "an app that shows no window" "no window of" \
    ZR4172_WAIT_SECONDS=3 bash "$root/tools/measure-window-cpu.sh" "$scratch/windowless-app" 1
check "no X server" "the X server (Xvfb) did not start" \
    ZR4172_WAIT_SECONDS=3 PATH="$scratch/bin:$PATH" bash "$root/tools/measure-window-cpu.sh" /bin/true 1

[ "$failures" -eq 0 ] || exit 1
echo "measure-window-cpu.sh gives up with a message"
