#!/usr/bin/env bash
# Strovia ZR4172 — validates the generated LV2 Turtle.
# SPDX-License-Identifier: GPL-3.0-or-later

# The framework's generator itself causes a few findings (program presets without labels, the
# "extension data" and "feature" ranges, a doap domain); those kinds are listed below, and any
# other kind fails the test. So does a validator that is missing, crashes, or checked none of
# the bundle's files: a validation that did not run must never pass.
#   usage: lv2-validate.sh BUNDLE URI    (the plug-in's URI; LV2_VALIDATE names another
#                                         validator command)

set -uo pipefail
bundle="$1"
uri="$2"
validator="${LV2_VALIDATE:-lv2_validate}"
known=(
  "error: Property <$uri:Program> has no label"
  "error: Use of undefined property"
  "error: Object not in range <http://lv2plug.in/ns/lv2core#ExtensionData>"
  "error: Object not in range <http://lv2plug.in/ns/lv2core#Feature>"
  "error: Subject not in domain <http://usefulinc.com/ns/doap#Project>"
)
fail() {
    echo "lv2-validate: $*"
    exit 1
}

command -v "$validator" > /dev/null || fail "$validator is not installed (tools/setup-debian.sh --test installs it)"
files=("$bundle"/*.ttl)
[ -f "${files[0]}" ] || fail "no Turtle files in $bundle"

# The validator passes its arguments on unquoted, so a path with a space (the bundle's name
# has one) would be skipped: it reads copies in a folder of its own.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "${files[@]}" "$scratch/"

output=$("$validator" "$scratch"/*.ttl 2>&1)
status=$?
# 0: nothing found, 1: findings; anything else is a validator that did not finish.
[ "$status" -le 1 ] || fail "$validator ended with status $status:"$'\n'"$output"
# It skips a few of the LV2 standard's own vocabulary files; none of ours may be skipped, nor a
# piece of a path cut at a space.
skipped=$(grep "^Skipping file " <<< "$output" | while read -r _ _ path; do
    if [[ "$path" == "$scratch"/* || "$path" != /* ]]; then echo "$path"; fi
done)
[ -z "$skipped" ] || fail "$validator skipped files:"$'\n'"$skipped"
summary=$(grep -E '^Found [0-9]+ errors? among [0-9]+ files' <<< "$output" | tail -n 1)
[ -n "$summary" ] || fail "$validator printed no summary:"$'\n'"$output"

new=$(printf '%s\n' "$output" | grep -E '^(error|warning)' | sort -u | while read -r line; do
    found=0
    for k in "${known[@]}"; do [ "$line" = "$k" ] && found=1; done
    [ $found -eq 0 ] && echo "$line"
done)
if [ -n "$new" ]; then
    printf 'lv2_validate found new problems:\n%s\n' "$new"
    exit 1
fi
echo "$summary (${#files[@]} of them the bundle's)"
