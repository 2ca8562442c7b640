# Strovia ZR4172 — the checks a test script counts, sourced by the scripts: fail says what failed
# and counts it; check runs a command as a named check and says which way it went. The script
# ends on $failures.
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
check() { # description, command...
    local what="$1"
    shift
    if "$@"; then echo "ok: $what"; else fail "$what"; fi
}
