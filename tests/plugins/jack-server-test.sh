#!/usr/bin/env bash
# Strovia ZR4172 — the JACK servers the tests start (jack-server.sh) leave nothing in JACK's
# shared registry: ended as the tests end them, killed outright, or orphaned by a test program
# that was killed at its timeout, with a client that was killed before it.
# SPDX-License-Identifier: GPL-3.0-or-later

#   jack-server-test.sh JACK_SERVER_SCRIPT

set -uo pipefail
script="$1"
export JACK_NO_AUDIO_RESERVATION=1
failures=0
started=()
cleanUp() {
    local pid
    for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null; done
}
trap cleanUp EXIT

fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Starts the script for a server of that name, through a starter shell that stands for the test
# program, and waits until the server takes clients; the starter's pid in $starter.
start() { # name
    bash -c 'bash "$0" run "$1" -r 48000 -p 512 >/dev/null 2>&1 & wait' "$script" "$1" &
    starter=$!
    started+=("$starter")
    jack_wait -s "$1" -w -t 10 >/dev/null 2>&1 || fail "$1: the server did not start"
}

# The server's own process (jackd, under the name given).
serverOf() { pgrep -f -- "jackd --no-realtime -n $1 -d dummy -r" | head -n 1; }

# Waits until JACK keeps nothing of the server, at most 20 seconds; says what it still keeps.
expectNothingLeft() { # name, how it ended
    local left=""
    for _ in $(seq 200); do
        left="$(bash "$script" leftovers "$1")"
        [ -z "$left" ] && break
        sleep 0.1
    done
    if [ -n "$left" ]; then
        fail "$2: JACK still keeps $(tr '\n' ' ' <<< "$left")"
    else
        echo "$2: nothing left"
    fi
}

prefix="zr4172-$$"

# The check sees a running server, or it would pass whatever happened.
start "$prefix-seen"
seen="$(bash "$script" leftovers "$prefix-seen")"
grep -qx "jack-$(id -u):$prefix-seen:" <<< "$seen" || fail "the registry entry of a running server is not seen: $seen"
# A client killed outright leaves its semaphore in /dev/shm until the server is ended.
JACK_DEFAULT_SERVER="$prefix-seen" jack_metro -n click -b 120 >/dev/null 2>&1 &
metro=$!
for _ in $(seq 50); do
    ports="$(jack_lsp -s "$prefix-seen" 2>/dev/null)"
    grep -q '^click:' <<< "$ports" && break
    sleep 0.1
done
grep -q '_click$' <<< "$(bash "$script" leftovers "$prefix-seen")" || fail "the client's semaphore is not seen"
kill -KILL "$metro"
wait "$metro" 2>/dev/null
pkill -TERM -P "$starter"
expectNothingLeft "$prefix-seen" "ended with SIGTERM after a client was killed"

start "$prefix-killed"
kill -KILL "$(serverOf "$prefix-killed")"
expectNothingLeft "$prefix-killed" "the server killed with SIGKILL"

start "$prefix-orphaned"
kill -KILL "$starter"
wait "$starter" 2>/dev/null
expectNothingLeft "$prefix-orphaned" "the test program that started it killed with SIGKILL"
[ -z "$(serverOf "$prefix-orphaned")" ] || fail "the orphaned server still runs"

[ "$failures" -eq 0 ] || exit 1
echo "no server left anything in JACK's registry"
