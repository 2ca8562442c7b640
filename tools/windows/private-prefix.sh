# Strovia ZR4172 — a Wine prefix and a HOME of a script's own for its Windows runs, so that
# nothing reaches the user's Wine set-up or documents (Wine maps Documents into HOME); both are
# removed when the script ends. Sourced by the scripts that run the Windows build under Wine.
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash

#   enter_private_wine_prefix
# Sets work (a temporary folder), HOME, WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES, removes the
# folder on the way out (EXIT trap) and boots the prefix; exits the script when Wine cannot.
enter_private_wine_prefix() {
    work="$(mktemp -d)"
    trap 'WINEPREFIX="$work/prefix" wineserver -k > /dev/null 2>&1; rm -rf "$work"' EXIT
    export HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$HOME/Documents"
    timeout 120 wineboot -i > "$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; echo "FAILED: wineboot"; exit 1; }
}
