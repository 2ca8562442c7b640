#!/usr/bin/env bash
# Strovia ZR4172 — installs the phaser for the current user from a build folder, or from the
# unpacked release tarball it is part of:
#   the plug-ins into ~/.vst3, ~/.lv2 and ~/.vst, the standalone app into ~/.local/bin with
#   its menu entry and icon below ~/.local/share, the factory presets into the preset folder
#   and the manual into "Varnok/User Manuals" (both below the documents folder the plug-in
#   uses), and prints where each went.
# SPDX-License-Identifier: GPL-3.0-or-later

# Files that are already as they should be are left alone, so a second run changes nothing;
# a preset of the same name as a factory preset is never replaced. What was put in place is
# recorded for tools/uninstall.sh.
#   usage: install.sh [BUILD]        (default: build; none from the release tarball)

set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tools/install-common.sh source-path=SCRIPTDIR/..
source "$here/install-common.sh"

if [ $# -eq 0 ] && [ -d "$here/VST3" ]; then
    # The release tarball: the built files beside this script, laid out as in a build folder.
    artefacts="$here"
    manual="$here/StroviaZR4172 Manual.pdf"
    factory="$here/Presets"
    desktop_entry="$here/strovia-zr4172.desktop"
    icon="$here/strovia-zr4172.png"
    remover="uninstall.sh"
else
    source_root="$(cd "$here/.." && pwd)"
    build="${1:-build}"
    artefacts="$build/StroviaZR4172_artefacts/Release"
    manual="$build/docs/StroviaZR4172 Manual.pdf"
    factory="$source_root/factory-presets"
    desktop_entry="$source_root/desktop/strovia-zr4172.desktop"
    icon="$source_root/desktop/strovia-zr4172.png"
    remover="make uninstall"
fi

missing=()
for needed in "$artefacts/VST3/Strovia ZR4172.vst3" "$artefacts/LV2/Strovia ZR4172.lv2" \
              "$artefacts/VST/libStrovia ZR4172.so" "$artefacts/Standalone/Strovia ZR4172" "$manual"; do
    [ -e "$needed" ] || missing+=("$needed")
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "install.sh: not built yet (run make build, or cmake --build ${build:-build}):" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi

entries="$(mktemp)"
staging="$(mktemp -d)"
trap 'rm -rf "$entries" "$staging"' EXIT

# One line of the report: what, where, what happened.
report() {
    printf '  %-18s %s  (%s)\n' "$1" "$2" "$3"
}

record() {
    printf '%s\n' "$(IFS=$'\t'; echo "$*")" >> "$entries"
}

# Copies a file or folder to its place unless an identical one is there; prints what happened.
place() { # label, source, target, [mode]
    local label="$1" source="$2" target="$3" mode="${4:-}" state="installed"
    if [ -e "$target" ] || [ -L "$target" ]; then
        if [ -f "$source" ] && [ -f "$target" ] && cmp -s "$source" "$target" \
            && { [ -z "$mode" ] || [ "$(stat -c %a "$target")" = "$mode" ]; }; then
            state="unchanged"
        elif [ -d "$source" ] && [ -d "$target" ] && diff -r -q "$source" "$target" > /dev/null 2>&1; then
            state="unchanged"
        else
            state="updated"
        fi
    fi
    if [ "$state" != "unchanged" ]; then
        mkdir -p "$(dirname "$target")"
        local temporary="$target.installing.$$"
        rm -rf "$temporary"
        cp -R "$source" "$temporary"
        [ -z "$mode" ] || chmod "$mode" "$temporary"
        rm -rf "$target"
        mv "$temporary" "$target"
    fi
    record ours "$target"
    report "$label" "$target" "$state"
}

# The menu entry's Exec key: the path quoted as the desktop entry format asks, then escaped
# once more as a string value (every backslash doubled).
desktop_exec() {
    local s="$1"
    s="${s//\\/\\\\}"
    s="${s//\"/\\\"}"
    s="${s//\`/\\\`}"
    s="${s//\$/\\\$}"
    s="${s//%/%%}"
    s="\"$s\""
    printf '%s' "${s//\\/\\\\}"
}

echo "Strovia ZR4172 for $(id -un), documents folder $documents:"

place "VST3 plug-in" "$artefacts/VST3/Strovia ZR4172.vst3" "$vst3_target"
place "LV2 plug-in" "$artefacts/LV2/Strovia ZR4172.lv2" "$lv2_target"
place "VST2 plug-in" "$artefacts/VST/libStrovia ZR4172.so" "$vst_target"
place "Standalone app" "$artefacts/Standalone/Strovia ZR4172" "$app_target" 755

# The menu entry of the system-wide package, run from where this install puts the app.
while IFS= read -r line; do
    case "$line" in
        Exec=*) line="Exec=$(desktop_exec "$app_target")" ;;
        TryExec=*) line="TryExec=${app_target//\\/\\\\}" ;;
    esac
    printf '%s\n' "$line"
done < "$desktop_entry" > "$staging/strovia-zr4172.desktop"
place "Menu entry" "$staging/strovia-zr4172.desktop" "$desktop_target"
place "Icon" "$icon" "$icon_target"

# Factory presets: never over a file of the same name, whatever it holds.
for folder in "$maker_folder" "$maker_folder/Presets" "$preset_folder"; do
    record folder "$folder"
done
copied=0 present=0
kept=()
while IFS= read -r -d '' source; do
    relative="${source#"$factory/"}"
    target="$preset_folder/$relative"
    sub="$(dirname "$relative")"
    if [ "$sub" != "." ] && ! grep -qxF "folder"$'\t'"$preset_folder/$sub" "$entries"; then
        record folder "$preset_folder/$sub"
    fi
    if [ -e "$target" ] || [ -L "$target" ]; then
        if cmp -s "$source" "$target"; then
            present=$((present + 1))
        else
            kept+=("$relative")
            continue
        fi
    else
        mkdir -p "$(dirname "$target")"
        cp "$source" "$target.installing.$$"
        mv "$target.installing.$$" "$target"
        copied=$((copied + 1))
    fi
    record preset "$(sha256sum < "$target" | cut -d' ' -f1)" "$target"
done < <(find "$factory" -type f -name '*.szrp' -print0 | sort -z)
report "Factory presets" "$preset_folder" "$copied installed, $present unchanged, ${#kept[@]} of yours kept"
for relative in "${kept[@]}"; do
    printf '  %-18s %s\n' "" "kept your own $relative"
done

record folder "$manual_folder"
place "User manual" "$manual" "$manual_target"

state="unchanged"
if ! cmp -s "$entries" "$manifest"; then
    state="written; $remover removes what it lists"
    mkdir -p "$(dirname "$manifest")"
    cp "$entries" "$manifest"
fi
report "Install record" "$manifest" "$state"
