#!/usr/bin/env bash
# Removes what tools/install.sh put in place, as its record lists it: the plug-ins, the app
# with its menu entry and icon, the manual, and every factory preset that still holds what
# was installed. Presets you saved or changed stay, and so do folders that are not empty.
# Without a record (an install by an older script) only the program files at their fixed
# places are removed.
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/install-common.sh"

say() { # what happened, path
    printf '  %-17s %s\n' "$1" "$2"
}

remove() { # path
    if [ -e "$1" ] || [ -L "$1" ]; then
        rm -rf "$1"
        say "removed" "$1"
    fi
}

if [ ! -f "$manifest" ]; then
    echo "Strovia ZR4172: no install record at $manifest; removing the program files only:"
    for target in "${fixed_targets[@]}"; do
        remove "$target"
    done
    exit 0
fi

echo "Strovia ZR4172: removing what the install recorded in $manifest:"
folders=()
removed=0 kept=0
while IFS=$'\t' read -r kind first second; do
    case "$kind" in
        ours)
            remove "$first" ;;
        preset)
            if [ -f "$second" ] && [ "$(sha256sum < "$second" | cut -d' ' -f1)" = "$first" ]; then
                rm -f "$second"
                removed=$((removed + 1))
            elif [ -e "$second" ]; then
                say "kept, changed" "$second"
                kept=$((kept + 1))
            fi ;;
        folder)
            folders=("$first" "${folders[@]}") ;;
    esac
done < "$manifest"
say "removed" "$removed factory presets (kept $kept you changed)"

rm -f "$manifest"
for folder in "${folders[@]}" "$(dirname "$manifest")"; do
    if [ -d "$folder" ] && rmdir "$folder" 2> /dev/null; then
        say "removed" "$folder"
    elif [ -d "$folder" ]; then
        say "kept, not empty" "$folder"
    fi
done
