#!/usr/bin/env bash
# Validates the generated LV2 Turtle. The framework's generator itself causes a few findings
# (program presets without labels, the "extension data" and "feature" ranges, a doap domain);
# those kinds are listed below, and any other kind fails the test.
set -uo pipefail
bundle="$1"
known=(
  "error: Property <https://varnok.example/plugins/strovia-zr4172:Program> has no label"
  "error: Use of undefined property"
  "error: Object not in range <http://lv2plug.in/ns/lv2core#ExtensionData>"
  "error: Object not in range <http://lv2plug.in/ns/lv2core#Feature>"
  "error: Subject not in domain <http://usefulinc.com/ns/doap#Project>"
)
output=$(lv2_validate "$bundle"/*.ttl 2>&1)
new=$(printf '%s\n' "$output" | grep -E '^(error|warning)' | sort -u | while read -r line; do
    found=0
    for k in "${known[@]}"; do [ "$line" = "$k" ] && found=1; done
    [ $found -eq 0 ] && echo "$line"
done)
if [ -n "$new" ]; then
    printf 'lv2_validate found new problems:\n%s\n' "$new"
    exit 1
fi
printf '%s\n' "$output" | tail -n 1
