#!/usr/bin/env bash
# Strovia ZR4172 — lv2-validate.sh never passes a validation that did not run: a missing
# validator, one that crashes, one that prints nothing, one that skips the files.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: lv2-validate-test.sh SCRIPT

set -uo pipefail
script="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/Some Bundle.lv2"
printf '@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n' > "$scratch/Some Bundle.lv2/manifest.ttl"
failures=0

fake() { # name, body
    printf '#!/usr/bin/env bash\n%s\n' "$2" > "$scratch/$1"
    chmod +x "$scratch/$1"
    printf '%s' "$scratch/$1"
}

# The fakes' bodies are scripts of their own: $1 and $$ in them are theirs, not this one's.
# shellcheck disable=SC2016
cases=(
    "no validator|$scratch/not-installed|is not installed"
    "a crash|$(fake crashes 'echo "Found 0 errors among 3 files"; kill -SEGV $$')|ended with status"
    "no output|$(fake silent 'exit 0')|printed no summary"
    "skipped files|$(fake skips 'echo "Skipping file $1"; echo "Found 0 errors among 80 files"; exit 0')|skipped files"
    "a new finding|$(fake finds 'echo "error: Something new"; echo "Found 1 error among 80 files"; exit 1')|new problems"
)
for c in "${cases[@]}"; do
    IFS='|' read -r what validator says <<< "$c"
    output="$(LV2_VALIDATE="$validator" bash "$script" "$scratch/Some Bundle.lv2" "urn:some:plugin" 2>&1)"
    status=$?
    if [ "$status" -eq 0 ]; then
        echo "FAILED: passes with $what: $output"
        failures=$((failures + 1))
    elif ! grep -qF "$says" <<< "$output"; then
        echo "FAILED: $what does not say \"$says\": $output"
        failures=$((failures + 1))
    fi
done

ok="$(fake works 'echo "Found 0 errors among 80 files"; exit 0')"
if ! output="$(LV2_VALIDATE="$ok" bash "$script" "$scratch/Some Bundle.lv2" "urn:some:plugin" 2>&1)"; then
    echo "FAILED: a clean validation fails: $output"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "lv2-validate.sh fails every validation that did not run"
