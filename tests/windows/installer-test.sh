#!/usr/bin/env bash
# Strovia ZR4172 — the Windows build under Wine: the binaries import only Windows' own DLLs, and
# the installer, run silently, puts every file where the README says; the uninstaller removes
# them and keeps a preset the user saved and a factory preset the user changed.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: installer-test.sh BUILD_DIR     (the folder tools/windows/build.sh filled)
# Runs in a Wine prefix and a HOME of its own (Wine maps Documents into HOME), on the X display
# the test run gives (DISPLAY); leaves nothing behind.

set -uo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=/dev/null
. "$build/identity.sh"
name="$ZR4172_PRODUCT_NAME"
setup="$build/StroviaZR4172-$ZR4172_VERSION-windows-x64-setup.exe"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

[ -n "${DISPLAY:-}" ] || { echo "FAILED: needs an X display (DISPLAY is not set)"; exit 1; }
for program in wine x86_64-w64-mingw32-objdump; do
    command -v "$program" > /dev/null || { echo "FAILED: $program is not installed (tools/setup-debian.sh --test)"; exit 1; }
done
[ -f "$setup" ] || { echo "FAILED: no installer at $setup (tools/windows/build.sh)"; exit 1; }

# Every binary imports Windows system DLLs alone: no MinGW runtime, no zlib1.dll.
# shellcheck source=tools/windows/system-dlls.sh
. "$source_dir/tools/windows/system-dlls.sh"
package="$build/$name"
for binary in "$package/$name.exe" "$package/VST2/$name.dll" "$package/VST3/$name.vst3/Contents/x86_64-win/$name.vst3"; do
    while IFS= read -r problem; do
        fail "$problem"
    done < <(foreign_imports "$binary")
done

# shellcheck source=tools/windows/private-prefix.sh
. "$source_dir/tools/windows/private-prefix.sh"
enter_private_wine_prefix

c="$WINEPREFIX/drive_c"
documents="$c/users/$(id -un)/Documents"
presets="$documents/Varnok/Presets/StroviaZR4172"
timeout 120 wine "$setup" /S '/VST2DIR=C:\Plugins\VST2' > "$work/setup.log" 2>&1 || fail "the installer ended with $?"
wineserver -w

expected=(
    "$c/Program Files/Common Files/VST3/$name.vst3/Contents/x86_64-win/$name.vst3"
    "$c/Plugins/VST2/$name.dll"
    "$c/Program Files/Varnok/$name/$name.exe"
    "$c/Program Files/Varnok/$name/Uninstall.exe"
    "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Varnok/$name.lnk"
    "$documents/Varnok/User Manuals/StroviaZR4172 Manual.pdf"
)
while IFS= read -r -d '' preset; do
    expected+=("$presets/${preset#./}")
done < <(cd "$source_dir/factory-presets" && find . -name '*.szrp' -print0)
for file in "${expected[@]}"; do
    [ -f "$file" ] || fail "not installed: ${file#"$c/"}"
done
installed_presets="$(find "$presets" -name '*.szrp' | wc -l)"
factory_presets=$((${#expected[@]} - 6))
if [ "$factory_presets" -eq 0 ] || [ "$installed_presets" -ne "$factory_presets" ]; then
    fail "$installed_presets presets installed, $factory_presets expected"
fi

# The user's own preset and a factory preset the user changed stay; everything else goes.
mine="$presets/Tempo/My Own.szrp"
changed="$(find "$presets" -name '*.szrp' | sort | head -n 1)"
echo "mine" > "$mine"
echo "<!-- changed -->" >> "$changed"
timeout 120 wine "$c/Program Files/Varnok/$name/Uninstall.exe" /S > "$work/uninstall.log" 2>&1 || fail "the uninstaller ended with $?"
wineserver -w
for _ in $(seq 100); do [ ! -e "$c/Program Files/Varnok/$name/Uninstall.exe" ] && break; sleep 0.2; done
[ -f "$mine" ] || fail "the user's own preset was removed"
[ -f "$changed" ] || fail "a changed factory preset was removed"
left="$(find "$c/Program Files/Varnok" "$c/Plugins" "$c/Program Files/Common Files/VST3" "$documents/Varnok" \
             "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Varnok" -type f 2> /dev/null | sort)"
[ "$left" = "$(printf '%s\n' "$changed" "$mine" | sort)" ] || fail "left after the uninstall:"$'\n'"$left"

[ "$failures" -eq 0 ] && echo "installed ${#expected[@]} files, uninstalled all but the user's two presets"
exit "$failures"
