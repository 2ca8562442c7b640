#!/usr/bin/env bash
# Strovia ZR4172 — the standalone app on a JACK server (the dummy back end, a server of its own):
# its ports appear, and a click track sent through them comes back processed.
# SPDX-License-Identifier: GPL-3.0-or-later

#   standalone-jack-test.sh APP
# Needs an X display (the app opens its window) and jackd2's tools.

set -euo pipefail
app="$1"
jack_server="$(dirname "$0")/jack-server.sh"
work="$(mktemp -d)"
export HOME="$work/home" JACK_DEFAULT_SERVER="zr4172-test-$$" JACK_NO_AUDIO_RESERVATION=1
mkdir -p "$HOME/.config"
pids=() server=""
# The clients first, so that the server sees them go, then the server (jack-server.sh leaves
# nothing of it in JACK's registry, however it ends).
stop_all() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    pids=()
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
        server=""
    fi
}
trap 'stop_all; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "needs an X display (DISPLAY is not set)"

bash "$jack_server" run "$JACK_DEFAULT_SERVER" -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
server=$!
jack_wait -w -t 10 >/dev/null || fail "the JACK server did not start: $(cat "$work/jackd.log")"

# The app's audio settings as its Audio/MIDI Settings dialog leaves them: JACK, the server's
# system ports, the input not muted.
cat >"$HOME/.config/Strovia ZR4172.settings" <<'SETTINGS'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
                 audioDeviceRate="48000.0" audioDeviceBufferSize="256"/>
  </VALUE>
  <VALUE name="shouldMuteInput" val="0"/>
</PROPERTIES>
SETTINGS

"$app" >"$work/app.log" 2>&1 &
pids+=($!)
ports=""
for _ in $(seq 100); do
    ports="$(jack_lsp 2>/dev/null | grep '^Strovia ZR4172:' || true)"
    [ "$(printf '%s\n' "$ports" | grep -c ':in_\|:out_' || true)" -ge 4 ] && break
    sleep 0.1
done
echo "the app's ports:"; printf '%s\n' "$ports" | sed 's/^/  /'
printf '%s\n' "$ports" | grep -qx 'Strovia ZR4172:in_1' || fail "no input port (app log: $(tail -5 "$work/app.log"))"
printf '%s\n' "$ports" | grep -qx 'Strovia ZR4172:out_2' || fail "no second output port"

jack_metro -n click -b 240 -f 1000 -a 0.5 -d 40 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do jack_lsp 2>/dev/null | grep -q '^click:' && break; sleep 0.1; done
click="$(jack_lsp | grep '^click:' | head -1)"
[ -n "$click" ] || fail "the click track did not start"
jack_connect "$click" "Strovia ZR4172:in_1"
jack_connect "$click" "Strovia ZR4172:in_2"

jack_rec -f "$work/through.wav" -d 3 -b 16 "$click" "Strovia ZR4172:out_1" >/dev/null 2>&1 \
    || fail "recording the app's output failed"

python3 "$(dirname "$0")/played-through.py" "$work/through.wav" || fail "the app did not play the click track through"
echo "through JACK and back, processed"

stop_all
left="$(bash "$jack_server" leftovers "$JACK_DEFAULT_SERVER")"
[ -z "$left" ] || fail "JACK still keeps of the server: $left"
