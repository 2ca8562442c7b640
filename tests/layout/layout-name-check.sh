#!/usr/bin/env bash
# Strovia ZR4172 — a child of the window named by a fixed string compiles when the window has
# it, and does not when it has none.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: layout-name-check.sh COMPILER INCLUDE_DIR...

set -uo pipefail
compiler="$1"
shift
includes=()
for dir in "$@"; do includes+=("-I$dir"); done
source="$(dirname "$0")/layout-name-check.cpp"

compile() { # name
    "$compiler" -std=c++17 -fsyntax-only "${includes[@]}" "-DZR4172_CHILD_NAME=\"$1\"" "$source" 2>&1
}

if ! output="$(compile depthKnob_)"; then
    printf 'a child the window has did not compile:\n%s\n' "$output"
    exit 1
fi
if output="$(compile depthKnop_)"; then
    echo "a child the window does not have compiled"
    exit 1
fi
if ! grep -q "unknownWindowChildName" <<< "$output"; then
    printf 'the unknown name failed to compile for another reason:\n%s\n' "$output"
    exit 1
fi
echo "fixed child names are checked by the compiler"
