# Strovia ZR4172 — where an install puts things, shared by tools/install.sh and
# tools/uninstall.sh (sourced, not run).
# SPDX-License-Identifier: GPL-3.0-or-later

# What this file sets is read by the scripts that source it.
# shellcheck shell=bash disable=SC2034

# The documents folder exactly as the plug-in finds it (the framework's rule on Linux): the
# first line of ~/.config/user-dirs.dirs that starts with XDG_DOCUMENTS_DIR and names an
# existing folder, with $HOME expanded and one pair of quotes taken off; else ~/Documents,
# whether it exists or not. XDG_CONFIG_HOME is not consulted, as the plug-in does not.
documents_folder() {
    local conf="$HOME/.config/user-dirs.dirs" line value
    if [ -f "$conf" ]; then
        while IFS= read -r line || [ -n "$line" ]; do
            line="${line%$'\r'}"
            line="${line#"${line%%[![:space:]]*}"}"
            [[ "$line" == XDG_DOCUMENTS_DIR* && "$line" == *=* ]] || continue
            line="${line//\$HOME/"${HOME%/}"}"
            value="${line#*=}"
            value="${value#"${value%%[![:space:]]*}"}"
            value="${value%"${value##*[![:space:]]}"}"
            if [[ "$value" == [\"\']* ]]; then
                value="${value:1}"
                [[ "$value" == *[\"\'] ]] && value="${value%?}"
            fi
            # The tildes are the file's own characters, matched as they stand: the file is
            # not read by a shell, so none was expanded.
            # shellcheck disable=SC2088
            case "$value" in
                "~") value="$HOME" ;;
                "~/"*) value="$HOME/${value#"~/"}" ;;
                /*) ;;
                ?*) value="$PWD/$value" ;;
            esac
            if [ -n "$value" ] && [ -d "$value" ]; then
                while [[ "$value" == ?*/ ]]; do value="${value%/}"; done
                printf '%s\n' "$value"
                return
            fi
        done < "$conf"
    fi
    printf '%s\n' "${HOME%/}/Documents"
}

# Desktop files and icons live below the XDG data folder; a relative XDG_DATA_HOME is invalid
# and ignored.
if [[ "${XDG_DATA_HOME:-}" == /* ]]; then
    data_home="$XDG_DATA_HOME"
else
    data_home="$HOME/.local/share"
fi

documents="$(documents_folder)"
vst3_target="$HOME/.vst3/Strovia ZR4172.vst3"
lv2_target="$HOME/.lv2/Strovia ZR4172.lv2"
vst_target="$HOME/.vst/libStrovia ZR4172.so"
app_target="$HOME/.local/bin/strovia-zr4172"
desktop_target="$data_home/applications/strovia-zr4172.desktop"
icon_target="$data_home/icons/hicolor/256x256/apps/strovia-zr4172.png"
maker_folder="$documents/Varnok"
preset_folder="$maker_folder/Presets/StroviaZR4172"
manual_folder="$maker_folder/User Manuals"
manual_target="$manual_folder/StroviaZR4172 Manual.pdf"

# What the last install put in place, one entry a line, fields separated by tabs:
#   ours    PATH          a file or folder of the product, removed whole
#   preset  SHA256 PATH   a factory preset, removed only while it still has these bytes
#   folder  PATH          a folder of ours, removed only when empty (deepest listed last)
manifest="$data_home/strovia-zr4172/installed-files"

# The program files at fixed places, for an uninstall that finds no manifest.
fixed_targets=("$vst3_target" "$lv2_target" "$vst_target" "$app_target" "$desktop_target" "$icon_target"
               "$manual_target")
