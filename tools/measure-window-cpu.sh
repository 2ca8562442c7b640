#!/usr/bin/env bash
# What the open plug-in window costs: the standalone app's CPU time over a stretch of time,
# read from /proc, in percent of one core. It runs on its own virtual X server with a
# temporary HOME (no audio device there, so the figure is the window's alone).
#
#   tools/measure-window-cpu.sh [APP] [SECONDS] [--drag]
#
# With --drag the mouse keeps turning the depth knob up and down meanwhile.
set -euo pipefail
cd "$(dirname "$0")/.."
app="${1:-build-tests/StroviaZR4172_artefacts/Release/Standalone/Strovia ZR4172}"
seconds="${2:-30}"
drag="${3:-}"

home="$(mktemp -d)"
display_file="$(mktemp)"
xvfb_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$home" "$display_file"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$display_file")"

HOME="$home" "$app" >/dev/null 2>&1 &
app_pid=$!
sleep 5 # started, window shown, first paints done

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
window="$(xdotool search --sync --name 'Strovia ZR4172' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$window")"

start=$(cpu_ticks)
if [ "$drag" = "--drag" ]; then
    end_time=$(( $(date +%s) + seconds ))
    # The depth knob's centre, 70 + 36 pixels from the window's left, 228 + 36 from its top,
    # below the title bar the app adds.
    kx=$(( X + 69 )) ky=$(( Y + HEIGHT - 454 + 264 ))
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
awk -v t=$(( end - start )) -v hz="$ticks_per_second" -v s="$seconds" -v m="${drag:-at rest}" \
    'BEGIN { printf "window %s: %.2f %% of one core over %d s (%d ticks of 1/%d s)\n", m, 100 * t / hz / s, s, t, hz }'
