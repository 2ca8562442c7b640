#!/usr/bin/env bash
# Strovia ZR4172 — what a loaded plug-in costs while nobody touches it, side by side with a peer
# in the same host: CPU time outside the audio thread, in percent of one core, and wake-ups per
# second, both read from /proc over a stretch of time (default 30 s) after the host has settled.
# SPDX-License-Identifier: GPL-3.0-or-later

# A wake-up is a voluntary context switch of a thread (it went to sleep and was woken again);
# the audio thread (the host's real-time thread) is left out of both figures.
#
#   tools/measure-idle.sh [--build DIR] [--seconds N] [--peer URI|--no-peer] [CASE...]
#
# CASEs (default: all of them):
#   lv2-console  the LV2 in jalv, a console host with no window (JACK's dummy driver)
#   lv2-window   the LV2 in jalv.gtk3 with its window open
#   standalone   the standalone app with its window open
#   vst3, vst2   the VST3 and the VST2 in zr4172-idle-host, which opens no window
#   vst3-closed  the VST3 in zr4172-idle-host after its window was open for 2 s and closed
# The LV2 cases measure the peer (default: GxPhaser from guitarix-lv2, installed by
# tools/setup-debian.sh --measure) in the same host after ours.
#
# Everything runs on a virtual X server of its own, with its own JACK server and a temporary
# HOME holding the plug-ins; every wait is bounded. Plug-ins come from DIR (default
# build-tests); the idle host from DIR or else build-tests. Add -v for the figures per thread.

set -euo pipefail
cd "$(dirname "$0")/.."

build="build-tests"
seconds=30
settle=5
peer="http://guitarix.sourceforge.net/plugins/gx_phaser#_phaser"
verbose=""
cases=()
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        --peer) peer="$2"; shift 2 ;;
        --no-peer) peer=""; shift ;;
        -v) verbose=1; shift ;;
        lv2-console|lv2-window|standalone|vst3|vst2|vst3-closed) cases+=("$1"); shift ;;
        *) sed -n '/^# SPDX-License-Identifier/,/^set -/{/^#/p}' "$0" | sed '1d; s/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
[ "${#cases[@]}" -gt 0 ] || cases=(lv2-console lv2-window standalone vst3 vst2 vst3-closed)

artefacts="$build/StroviaZR4172_artefacts/Release"
[ -f "$build/identity.sh" ] || { echo "no $build/identity.sh: configure $build first" >&2; exit 2; }
# shellcheck source=/dev/null
. "$build/identity.sh"
ours="$ZR4172_LV2_URI"
idle_host="$build/tools/idle-host/zr4172-idle-host"
[ -x "$idle_host" ] || idle_host="build-tests/tools/idle-host/zr4172-idle-host"

work="$(mktemp -d)"
home="$work/home"
mkdir -p "$home/.lv2"
xvfb_pid="" jack_pid="" host_pid=""
alive() { # pid: running, not a zombie
    [ -n "$1" ] && [ -r "/proc/$1/stat" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]
}
stop_pid() { # pid: TERM, up to 10 s for it to go, then KILL; says so when it had to
    local pid="$1"
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        echo "  (process $pid did not end within 10 s of SIGTERM: killed)" >&2
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}
cleanup() {
    stop_pid "$host_pid"
    stop_pid "$jack_pid"
    stop_pid "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# The virtual X server and the JACK server, both our own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
export HOME="$home" XDG_CONFIG_HOME="$home/.config" LV2_PATH="$home/.lv2:/usr/lib/lv2"
export JACK_DEFAULT_SERVER="zr4172-measure-$$" JACK_NO_AUDIO_RESERVATION=1
if printf '%s\n' "${cases[@]}" | grep -q '^lv2'; then
    jackd -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
    jack_pid=$!
    timeout 10 jack_wait -w >/dev/null 2>&1 || { echo "the JACK server did not start:" >&2; cat "$work/jackd.log" >&2; exit 1; }
    cp -r "$artefacts/LV2/Strovia ZR4172.lv2" "$home/.lv2/"
fi

# One line per thread: tid, name, scheduling policy, CPU ticks, voluntary context switches.
threads() {
    local pid="$1" task
    for task in /proc/"$pid"/task/*; do
        [ -r "$task/stat" ] || continue
        # The name sits in parentheses and may hold spaces: read the fields after it.
        local stat name rest
        stat="$(cat "$task/stat" 2>/dev/null)" || continue
        name="${stat#*(}"; name="${name%)*}"
        rest="${stat##*) }"
        local switches
        switches="$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null)" || continue
        # After the name: field 3 is the state; utime and stime are fields 14 and 15, the
        # policy field 41 of the whole line, so 12, 13 and 39 of the rest.
        echo "$(basename "$task")|$name|$(echo "$rest" | awk '{ print $39 "|" $12 + $13 }')|$switches"
    done
}

# Measures the running host $host_pid: prints one summary line for LABEL.
measure() {
    local label="$1"
    threads "$host_pid" > "$work/before"
    sleep "$seconds"
    threads "$host_pid" > "$work/after"
    if ! [ -s "$work/before" ] || ! [ -s "$work/after" ]; then
        local status=0
        wait "$host_pid" 2>/dev/null || status=$?
        echo "$label: the host ended while measured (exit status $status):" >&2
        tail -n 5 "$work/host.log" >&2
        [ -z "$jack_pid" ] || tail -n 5 "$work/jackd.log" >&2
        return
    fi
    awk -F'|' -v s="$seconds" -v hz="$(getconf CLK_TCK)" -v label="$label" -v verbose="$verbose" '
        NR == FNR { ticks[$1] = $4; switches[$1] = $5; next }
        {
            if ($3 != 0) { audio = audio " " $2; next } # SCHED_FIFO or SCHED_RR: the audio thread
            t = $4 - ticks[$1]; w = $5 - switches[$1]
            cpu += t; wakeups += w
            per[sprintf ("%-16s (thread %s)", $2, $1)] = sprintf ("%8.1f wake-ups/s %6.2f %%", w / s, 100 * t / hz / s)
        }
        END {
            printf "%-34s %6.2f %% of a core  %8.1f wake-ups/s", label, 100 * cpu / hz / s, wakeups / s
            if (audio != "") printf "  (audio thread left out:%s)", audio
            else if (label ~ /^lv2/) printf "  (no real-time thread found: the audio thread is counted in)"
            printf "\n"
            if (verbose) for (n in per) printf "    %-32s %s\n", n, per[n]
        }' "$work/before" "$work/after"
}

settle_and_measure() { # label: measures the host once settled, then stops it
    sleep "$settle"
    if alive "$host_pid"; then
        measure "$1"
    else
        echo "$1: the host ended early:" >&2; tail -n 5 "$work/host.log" >&2
    fi
    stop_pid "$host_pid"; host_pid=""
}

# Waits (bounded) until the host shows a window; 0 when it did.
wait_for_window() {
    timeout 20 xdotool search --sync --onlyvisible --pid "$host_pid" >/dev/null 2>&1
}

run_lv2() { # mode (console|window), uri, label
    local mode="$1" uri="$2" label="$3"
    if [ "$mode" = console ]; then
        # jalv reads commands from its standard input: keep it open and silent.
        mkfifo "$work/stdin"
        exec 7<>"$work/stdin"
        jalv -n "zr4172-$$" "$uri" <&7 >"$work/host.log" 2>&1 &
        host_pid=$!
        # Loaded once JACK runs its real-time thread in the host.
        for _ in $(seq 150); do
            alive "$host_pid" || break
            threads "$host_pid" | awk -F'|' '$3 != 0 { found = 1 } END { exit !found }' && break
            sleep 0.1
        done
    else
        jalv.gtk3 --jack-name "zr4172-$$" "$uri" >"$work/host.log" 2>&1 &
        host_pid=$!
        wait_for_window || { echo "$label: no window within 20 s" >&2; }
    fi
    settle_and_measure "$label"
    if [ "$mode" = console ]; then exec 7>&-; rm -f "$work/stdin"; fi
}

run_standalone() {
    # No audio device, as under tools/measure-window-cpu.sh: a JACK server name nobody serves.
    JACK_DEFAULT_SERVER="zr4172-measure-$$-none" "$artefacts/Standalone/Strovia ZR4172" >"$work/host.log" 2>&1 &
    host_pid=$!
    wait_for_window || echo "standalone: no window within 20 s" >&2
    settle_and_measure "standalone, window open"
}

run_idle_host() { # format, plug-in path, label, extra options...
    local format="$1" path="$2" label="$3"; shift 3
    [ -x "$idle_host" ] || { echo "no $idle_host: cmake --build $build --target zr4172-idle-host" >&2; return; }
    "$idle_host" "$format" "$path" "$@" >"$work/host.log" 2>&1 &
    host_pid=$!
    for _ in $(seq 150); do grep -q '^ready' "$work/host.log" 2>/dev/null && break; sleep 0.1; done
    if ! grep -q '^ready' "$work/host.log"; then
        echo "$format: the plug-in did not load within 15 s:" >&2; cat "$work/host.log" >&2
    else
        settle_and_measure "$label"
    fi
    stop_pid "$host_pid"; host_pid=""
}

echo "Over $seconds s after $settle s of settling; plug-ins from $artefacts"
for c in "${cases[@]}"; do
    case "$c" in
        lv2-console)
            run_lv2 console "$ours" "lv2, jalv (no window): ours"
            [ -z "$peer" ] || run_lv2 console "$peer" "lv2, jalv (no window): peer" ;;
        lv2-window)
            run_lv2 window "$ours" "lv2, jalv.gtk3 (window): ours"
            [ -z "$peer" ] || run_lv2 window "$peer" "lv2, jalv.gtk3 (window): peer" ;;
        standalone) run_standalone ;;
        vst3) run_idle_host vst3 "$artefacts/VST3/Strovia ZR4172.vst3" "vst3, idle host (no window)" ;;
        vst2) run_idle_host vst2 "$artefacts/VST/libStrovia ZR4172.so" "vst2, idle host (no window)" ;;
        vst3-closed) run_idle_host vst3 "$artefacts/VST3/Strovia ZR4172.vst3" "vst3, idle host (window closed)" --open-window ;;
    esac
done
[ -z "$peer" ] || echo "peer: $peer"
