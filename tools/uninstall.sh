#!/usr/bin/env bash
# Strovia ZR4172 — removes what tools/install.sh put in place, as its record lists it: the
# plug-ins, the app with its menu entry and icon, the manual, and every factory preset that
# still holds what was installed.
# SPDX-License-Identifier: GPL-3.0-or-later

# Presets you saved or changed stay, and so do folders that are not empty. Only entries at the
# places the install writes to are acted on; any other is refused. Without a record (an install
# by an older script) only the program files at their fixed places are removed.

set -euo pipefail
# shellcheck source=tools/install-common.sh source-path=SCRIPTDIR/..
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

# The record is a file anyone with the account can edit: only what lies at the places the
# installer writes to is removed, and everything else is refused, named, and left alone.
has_dot_parts() { # path
    [[ "/$1/" == */../* || "/$1/" == */./* ]]
}
is_program_place() { # path: one of the files or folders the installer puts in place
    local target
    for target in "${fixed_targets[@]}"; do
        [ "$1" = "$target" ] && return 0
    done
    return 1
}
is_preset_place() { # path: a preset file inside the preset folder
    [[ "$1" == "$preset_folder"/*.szrp ]] && ! has_dot_parts "$1"
}
is_folder_place() { # path: the maker's folders and the preset folder's sub-folders
    case "$1" in
        "$maker_folder" | "$maker_folder/Presets" | "$preset_folder" | "$manual_folder") return 0 ;;
    esac
    [[ "$1" == "$preset_folder"/?* ]] && ! has_dot_parts "$1"
}
refused=0
refuse() { # path
    say "refused, not ours" "$1"
    refused=$((refused + 1))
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
            if is_program_place "$first"; then remove "$first"; else refuse "$first"; fi ;;
        preset)
            if ! is_preset_place "$second"; then
                refuse "$second"
            elif [ -f "$second" ] && [ ! -L "$second" ] && [ "$(sha256sum < "$second" | cut -d' ' -f1)" = "$first" ]; then
                rm -f "$second"
                removed=$((removed + 1))
            elif [ -e "$second" ]; then
                say "kept, changed" "$second"
                kept=$((kept + 1))
            fi ;;
        folder)
            if is_folder_place "$first"; then folders=("$first" "${folders[@]}"); else refuse "$first"; fi ;;
    esac
done < "$manifest"
say "removed" "$removed factory presets (kept $kept you changed)"
if [ "$refused" -gt 0 ]; then
    echo "Strovia ZR4172: $refused entries of the record lie outside the places the install writes to;"
    echo "  they were left alone. Remove them by hand if they are really ours."
fi

rm -f "$manifest"
for folder in "${folders[@]}" "$(dirname "$manifest")"; do
    if [ -d "$folder" ] && rmdir "$folder" 2> /dev/null; then
        say "removed" "$folder"
    elif [ -d "$folder" ]; then
        say "kept, not empty" "$folder"
    fi
done
