#!/usr/bin/env bash
# Strovia ZR4172 — tools/install.sh and tools/uninstall.sh in a home folder of their own (with a
# space in its path and the documents folder moved by user-dirs.dirs): what goes where, a preset
# of the user's that must survive, a second run that changes nothing, the menu entry, and an
# uninstall that keeps what the user made or changed.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: install-test.sh SOURCE_ROOT BUILD

set -uo pipefail
root="$1"
build="$(cd "$2" && pwd)"
# shellcheck source=tests/common/checks.sh
. "$(dirname "$0")/../common/checks.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home of a user"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME/.config" "$HOME/Eigene Dateien"
cat > "$HOME/.config/user-dirs.dirs" <<'EOF'
# written by xdg-user-dirs-update
XDG_DESKTOP_DIR="$HOME/Desktop"
XDG_DOCUMENTS_DIR="$HOME/Eigene Dateien"
EOF
documents="$HOME/Eigene Dateien"
presets="$documents/Varnok/Presets/StroviaZR4172"

# A preset of the user's under a factory preset's name, saved before the install.
mkdir -p "$presets/Tempo"
printf 'my own\n' > "$presets/Tempo/One Bar Sweep.szrp"

# Every file below the home folder with its bytes, mode and time, to compare two runs.
snapshot() {
    (cd "$HOME" && find . -printf '%p %m %T@ %s\n' | sort)
}

first="$(bash "$root/tools/install.sh" "$build")" || fail "install.sh exited with $?"
echo "$first"

for installed in "$HOME/.vst3/Strovia ZR4172.vst3/Contents/x86_64-linux/Strovia ZR4172.so" \
                 "$HOME/.lv2/Strovia ZR4172.lv2/manifest.ttl" \
                 "$HOME/.vst/libStrovia ZR4172.so" \
                 "$HOME/.local/bin/strovia-zr4172" \
                 "$HOME/.local/share/applications/strovia-zr4172.desktop" \
                 "$HOME/.local/share/icons/hicolor/256x256/apps/strovia-zr4172.png" \
                 "$documents/Varnok/User Manuals/StroviaZR4172 Manual.pdf"; do
    check "installed: $installed" test -f "$installed"
done
for place in "$HOME/.vst3/Strovia ZR4172.vst3" "$HOME/.lv2/Strovia ZR4172.lv2" "$HOME/.vst/libStrovia ZR4172.so" \
             "$HOME/.local/bin/strovia-zr4172" "$HOME/.local/share/applications/strovia-zr4172.desktop" \
             "$HOME/.local/share/icons/hicolor/256x256/apps/strovia-zr4172.png" "$presets" \
             "$documents/Varnok/User Manuals/StroviaZR4172 Manual.pdf"; do
    check "reported: $place" grep -qF " $place  (" <<< "$first"
done
check "the app can be run" test -x "$HOME/.local/bin/strovia-zr4172"
check "nothing lands in ~/Documents" test ! -e "$HOME/Documents"

factory_count=0
while IFS= read -r -d '' source; do
    relative="${source#"$root/factory-presets/"}"
    if [ "$relative" = "Tempo/One Bar Sweep.szrp" ]; then
        continue
    fi
    factory_count=$((factory_count + 1))
    check "preset in place: $relative" cmp -s "$source" "$presets/$relative"
done < <(find "$root/factory-presets" -name '*.szrp' -print0)
check "the user's preset is untouched" grep -qx 'my own' "$presets/Tempo/One Bar Sweep.szrp"
check "the kept preset is reported" grep -qF "kept your own Tempo/One Bar Sweep.szrp" <<< "$first"
check "the preset count is reported" grep -qF "$factory_count installed, 0 unchanged, 1 of yours kept" <<< "$first"

entry="$HOME/.local/share/applications/strovia-zr4172.desktop"
check "the menu entry validates" desktop-file-validate "$entry"
check "the menu entry quotes the app's path" grep -qxF "Exec=\"$HOME/.local/bin/strovia-zr4172\"" "$entry"
check "the menu entry names the icon" grep -qx 'Icon=strovia-zr4172' "$entry"

before="$(snapshot)"
second="$(bash "$root/tools/install.sh" "$build")" || fail "second install.sh exited with $?"
check "a second run changes nothing" test "$before" = "$(snapshot)"
check "a second run reports nothing new" test -z "$(grep -E '\((installed|updated)\)' <<< "$second")"
check "a second run finds the presets in place" grep -qF "0 installed, $factory_count unchanged, 1 of yours kept" <<< "$second"

# An installed file replaced by other bytes of the same size is not "unchanged": it is put
# back, and said so. A factory preset so changed is the user's now: kept, and not counted as
# in place (nor recorded as the install's, for uninstall to remove).
tampered_lib="$HOME/.vst/libStrovia ZR4172.so"
tampered_ttl="$HOME/.lv2/Strovia ZR4172.lv2/manifest.ttl"
tampered_preset="$presets/Extreme/Jet Sweep.szrp"
for f in "$tampered_lib" "$tampered_ttl" "$tampered_preset"; do
    size_before=$(stat -c %s "$f")
    printf 'Z' | dd of="$f" bs=1 seek=20 conv=notrunc status=none
    check "same size after tampering: $f" test "$(stat -c %s "$f")" = "$size_before"
done
third="$(bash "$root/tools/install.sh" "$build")" || fail "third install.sh exited with $?"
check "a same-sized different library is updated" grep -qF " $tampered_lib  (updated)" <<< "$third"
check "a bundle with a same-sized different file is updated" grep -qF " $HOME/.lv2/Strovia ZR4172.lv2  (updated)" <<< "$third"
check "the library's own bytes are back" cmp -s "$build/StroviaZR4172_artefacts/Release/VST/libStrovia ZR4172.so" "$tampered_lib"
check "the bundle's own bytes are back" cmp -s "$build/StroviaZR4172_artefacts/Release/LV2/Strovia ZR4172.lv2/manifest.ttl" "$tampered_ttl"
check "a same-sized changed factory preset is kept" grep -qF "kept your own Extreme/Jet Sweep.szrp" <<< "$third"
check "and not counted as in place" grep -qF "0 installed, $((factory_count - 1)) unchanged, 2 of yours kept" <<< "$third"

# The user changes one factory preset and saves one of their own into a factory folder.
printf 'changed\n' >> "$presets/Slow Swirl/Ten Stage Drift.szrp"
printf 'mine\n' > "$presets/Extreme/Mine.szrp"

# A record edited to name things that are not the install's: uninstall refuses them.
manifest="$HOME/.local/share/strovia-zr4172/installed-files"
mkdir -p "$HOME/precious folder" "$HOME/empty folder"
printf 'mine\n' > "$HOME/precious folder/notes.txt"
printf 'keep\n' > "$HOME/precious.szrp"
cp "$presets/Subtle/Bass Motion.szrp" "$documents/Bass Motion.szrp"
sum="$(sha256sum < "$documents/Bass Motion.szrp" | cut -d' ' -f1)"
{
    printf 'ours\t%s\n' "$HOME/precious folder" "$HOME/.vst3/../precious folder" "$presets/../../../precious folder"
    printf 'preset\t%s\t%s\n' "$sum" "$documents/Bass Motion.szrp" "$sum" "$presets/../../Bass Motion.szrp"
    printf 'preset\t%s\t%s\n' "$(sha256sum < "$HOME/precious.szrp" | cut -d' ' -f1)" "$HOME/precious.szrp"
    printf 'folder\t%s\n' "$HOME/empty folder" "$presets/../../../../empty folder"
} >> "$manifest"

removal="$(bash "$root/tools/uninstall.sh")" || fail "uninstall.sh exited with $?"
echo "$removal"
check "a folder the record should not name stays" test -f "$HOME/precious folder/notes.txt"
check "a preset outside the preset folder stays" test -f "$documents/Bass Motion.szrp"
check "a preset file elsewhere stays" test -f "$HOME/precious.szrp"
check "an empty folder elsewhere stays" test -d "$HOME/empty folder"
check "the refusals are said" test "$(grep -c "refused, not ours" <<< "$removal")" -eq 8
check "and summed up" grep -qF "8 entries of the record lie outside the places the install writes to" <<< "$removal"
for gone in "$HOME/.vst3/Strovia ZR4172.vst3" "$HOME/.lv2/Strovia ZR4172.lv2" "$HOME/.vst/libStrovia ZR4172.so" \
            "$HOME/.local/bin/strovia-zr4172" "$entry" \
            "$HOME/.local/share/icons/hicolor/256x256/apps/strovia-zr4172.png" \
            "$documents/Varnok/User Manuals" "$presets/Subtle" "$presets/Tempo/Quarter Note Pulse.szrp" \
            "$HOME/.local/share/strovia-zr4172"; do
    check "removed: $gone" test ! -e "$gone"
done
check "the user's own preset stays" grep -qx 'my own' "$presets/Tempo/One Bar Sweep.szrp"
check "the changed factory preset stays" grep -qx 'changed' "$presets/Slow Swirl/Ten Stage Drift.szrp"
check "a preset saved into a factory folder stays" test -f "$presets/Extreme/Mine.szrp"
check "the changed preset is reported" grep -qF "kept, changed" <<< "$removal"
check "exactly what the user made or changed is left" test "$(cd "$documents" && find . -type f | sort)" = \
    "$(printf '%s\n' "./Bass Motion.szrp" \
                      "./Varnok/Presets/StroviaZR4172/Extreme/Jet Sweep.szrp" \
                      "./Varnok/Presets/StroviaZR4172/Extreme/Mine.szrp" \
                      "./Varnok/Presets/StroviaZR4172/Slow Swirl/Ten Stage Drift.szrp" \
                      "./Varnok/Presets/StroviaZR4172/Tempo/One Bar Sweep.szrp")"

again="$(bash "$root/tools/uninstall.sh")" || fail "a second uninstall.sh exited with $?"
check "a second uninstall finds no record" grep -qF "no install record" <<< "$again"

if [ "$failures" -gt 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo "install and uninstall: all checks passed"
