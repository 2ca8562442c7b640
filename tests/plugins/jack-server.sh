#!/usr/bin/env bash
# Strovia ZR4172 — a JACK server for a test: the dummy back end under a name of its own, leaving
# nothing behind in JACK's shared registry however it ends.
# SPDX-License-Identifier: GPL-3.0-or-later

#   jack-server.sh run NAME [DRIVER OPTION...]   runs the server until this script is sent
#                                                SIGTERM or SIGINT, or the program that started
#                                                it ends (killed at a test's timeout, say)
#   jack-server.sh leftovers NAME                prints what JACK keeps of a server of that
#                                                name: its registry entry, its files in /dev/shm
#
# JACK keeps one registry of servers for the whole machine (/dev/shm/jack-shm-registry, eight
# places). A server that does not end by itself (killed, or left running by a test program that
# was killed) keeps its place, and only a later server of the same name takes it back: after
# eight of them no server starts anywhere on the machine ("Too many servers already active").
# So the server gets SIGTERM when this script ends or its starter goes (the kernel sends it,
# --pdeathsig), and should it still have left its entry (killed outright, or crashed), a server
# of the same name is started and stopped again, which takes the entry back and frees the
# shared memory of JACK's processes that are gone; the files named after the server go last.

set -euo pipefail
registry=/dev/shm/jack-shm-registry
uid="$(id -u)"

usage() { sed -n '/^#   /s/^#   //p' "$0" >&2; exit 2; }

leftovers() { # name
    if [ -f "$registry" ]; then
        grep -a -o -F "jack-$uid:$1:" "$registry" || true
    fi
    find /dev/shm -maxdepth 1 \( -name "jack_sem.${uid}_$1_*" -o -name "jack_$1_${uid}_*" \) -printf '%f\n'
}

# Runs a server of the name until it registered, then ends it: it reclaims a dead entry of that
# name on its start and gives it up on its end.
reap() { # name
    local reaper
    setpriv --pdeathsig TERM jackd --no-realtime -n "$1" -d dummy >/dev/null 2>&1 &
    reaper=$!
    jack_wait -s "$1" -w -t 10 >/dev/null 2>&1 || true
    stop "$reaper"
}

stop() { # pid: SIGTERM, and SIGKILL after five seconds
    local pid="$1"
    kill -TERM "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

[ $# -ge 2 ] || usage
command="$1" name="$2"
shift 2
case "$name" in
    *[!A-Za-z0-9_-]*) echo "jack-server.sh: a server name of letters, digits, - and _ only" >&2; exit 2 ;;
esac

case "$command" in
    leftovers)
        leftovers "$name"
        exit 0
        ;;
    run) ;;
    *) usage ;;
esac

# This script ends with its starter: it runs again under setpriv, which asks the kernel for
# SIGTERM when the starter goes.
[ -n "${ZR4172_JACK_SERVER_GUARDED:-}" ] \
    || ZR4172_JACK_SERVER_GUARDED=1 exec setpriv --pdeathsig TERM "$BASH" "$0" "$command" "$name" "$@"

export JACK_NO_AUDIO_RESERVATION=1
server=""
finish() {
    trap - EXIT TERM INT
    [ -z "$server" ] || stop "$server"
    if [ -n "$(leftovers "$name" | grep -F "jack-$uid:$name:" || true)" ]; then
        reap "$name"
    fi
    # Its socket, and the semaphores of clients that were killed before they could say goodbye.
    find /dev/shm -maxdepth 1 \( -name "jack_sem.${uid}_${name}_*" -o -name "jack_${name}_${uid}_*" \) -delete
    if [ -n "$(leftovers "$name")" ]; then
        echo "jack-server.sh: JACK still keeps for $name: $(leftovers "$name" | tr '\n' ' ')" >&2
        exit 1
    fi
}
trap finish EXIT
trap 'exit 0' TERM INT

setpriv --pdeathsig TERM jackd --no-realtime -n "$name" -d dummy "$@" &
server=$!
status=0
wait "$server" || status=$?
server=""
finish
exit "$status"
