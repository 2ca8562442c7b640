#!/usr/bin/env bash
# Strovia ZR4172 — the LV2 ports as a host's generic controls read them (lilv's lv2info): the
# three switches toggled, the type and the synced rate enumerations whose scale points name
# the values the window writes.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: lv2-ports-test.sh BUNDLE URI

set -euo pipefail
bundle="$1"
uri="$2"
command -v lv2info > /dev/null || { echo "lv2info is not installed (tools/setup-debian.sh --test installs it)"; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$bundle" "$scratch/"
info=$(LV2_PATH="$scratch" lv2info "$uri")

# One port's lines: from its "Port N:" heading to the next.
port() { awk -v symbol="$1" '/^\tPort [0-9]+:/ { if (found) exit; block = "" } { block = block $0 "\n" }
                             $1 == "Symbol:" && $2 == symbol { found = 1 } END { if (found) printf "%s", block }' <<< "$info"; }
failures=0
expect() { # symbol, what, pattern
    if ! grep -qE "$3" <<< "$(port "$1")"; then
        echo "port $1: $2 not found (pattern: $3)"
        failures=$((failures + 1))
    fi
}
for symbol in onBypass stereo sync; do
    expect "$symbol" "toggled" 'Properties:.*lv2core#toggled'
done
expect phaserType "enumeration" 'Properties:.*lv2core#enumeration'
expect phaserType "Type 1 at 0" '^[[:space:]]+0\.0 = "Type 1"$'
expect phaserType "Type 2 at 0.5" '^[[:space:]]+0\.5 = "Type 2"$'
expect phaserType "Type 3 at 1" '^[[:space:]]+1\.0 = "Type 3"$'
expect rateSync "enumeration" 'Properties:.*lv2core#enumeration'
expect rateSync "8/1 at 0" '^[[:space:]]+0\.0 = "8/1"$'
expect rateSync "1/4 at the knob's ninth step" '^[[:space:]]+0\.441988945 = "1/4"$'
expect rateSync "1/32T at the knob's last step" '^[[:space:]]+0\.994475126 = "1/32T"$'
points=$(port rateSync | grep -cE '^[[:space:]]+[0-9.]+ = "' || true)
[ "$points" -eq 19 ] || { echo "rateSync: $points scale points, not 19"; failures=$((failures + 1)); }
for symbol in rate depth feedback mix level; do
    if grep -qE 'Scale Points|toggled|enumeration' <<< "$(port "$symbol")"; then
        echo "port $symbol: a continuous value described as something else"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "the LV2's switches are toggles, its type and synced rate name their values"
