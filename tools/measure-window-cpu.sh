#!/usr/bin/env bash
# Strovia ZR4172 — what the open plug-in window costs: the standalone app's CPU time over a
# stretch of time, read from /proc, in percent of one core. It runs on its own virtual X server
# with a temporary HOME (no audio device there, so the figure is the window's alone).
# SPDX-License-Identifier: GPL-3.0-or-later

#   tools/measure-window-cpu.sh [APP] [SECONDS] [--drag] [--size PERCENT]
#
# With --drag the mouse keeps turning the depth knob up and down meanwhile. --size opens the
# window at that window size (100, 125, 150, 175 or 200), as the user's choice would.

set -euo pipefail
cd "$(dirname "$0")/.."
positional=() drag="" size=100
while [ $# -gt 0 ]; do
    case "$1" in
        --drag) drag="--drag"; shift ;;
        --size) size="$2"; shift 2 ;;
        *) positional+=("$1"); shift ;;
    esac
done
app="${positional[0]:-build-tests/StroviaZR4172_artefacts/Release/Standalone/Strovia ZR4172}"
seconds="${positional[1]:-30}"

home="$(mktemp -d)"
display_file="$(mktemp)"
xvfb_pid="" app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$home" "$display_file"
}
trap cleanup EXIT

# Every wait below is bounded: a server or an app that never comes up ends the measurement
# with a message instead of a hang.
wait_seconds="${ZR4172_WAIT_SECONDS:-20}"
give_up() {
    echo "measure-window-cpu.sh: $*" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq $(( wait_seconds * 10 ))); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$display_file" ] || give_up "the X server (Xvfb) did not start"
DISPLAY=":$(head -n 1 "$display_file")"
export DISPLAY

mkdir -p "$home/.config/Varnok"
echo "windowSize=$size" >"$home/.config/Varnok/StroviaZR4172.settings"
HOME="$home" XDG_CONFIG_HOME="$home/.config" "$app" >/dev/null 2>&1 &
app_pid=$!
window=""
for _ in $(seq $(( wait_seconds * 10 ))); do
    kill -0 "$app_pid" 2>/dev/null || give_up "$app ended before its window appeared"
    window="$(timeout 5 xdotool search --name 'Strovia ZR4172' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || give_up "no window of $app appeared within $wait_seconds s"
sleep 3 # the first paints done

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
eval "$(timeout 5 xdotool getwindowgeometry --shell "$window")"

start=$(cpu_ticks)
if [ "$drag" = "--drag" ]; then
    end_time=$(( $(date +%s) + seconds ))
    # The depth knob's centre (layout/WindowLayout.h: 33 + 36 pixels from the window's left,
    # 228 + 36 from its top), below whatever the app adds above the picture's 454 pixels, all
    # at the window size.
    kx=$(( X + 69 * size / 100 )) ky=$(( Y + HEIGHT - 454 * size / 100 + 264 * size / 100 ))
    while [ "$(date +%s)" -lt "$end_time" ]; do
        xdotool mousemove "$kx" "$ky" mousedown 1
        for dy in -10 -20 -30 -40 -30 -20 -10 0; do xdotool mousemove "$kx" $(( ky + dy )); sleep 0.02; done
        xdotool mouseup 1
    done
else
    sleep "$seconds"
fi
end=$(cpu_ticks)

ticks_per_second=$(getconf CLK_TCK)
awk -v t=$(( end - start )) -v hz="$ticks_per_second" -v s="$seconds" -v m="${drag:-at rest}" -v z="$size" \
    'BEGIN { printf "window at %d %%, %s: %.2f %% of one core over %d s (%d ticks of 1/%d s)\n", z, m, 100 * t / hz / s, s, t, hz }'
