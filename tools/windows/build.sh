#!/usr/bin/env bash
# Strovia ZR4172 — the Windows x86-64 build: the VST3, the VST2 DLL and the app, cross-built with
# MinGW-w64 from the same sources and framework modules as the Linux build, gathered with the
# factory presets and the manual into one folder and a zip for installing by hand.
# SPDX-License-Identifier: GPL-3.0-or-later

#   tools/windows/build.sh [--for-tests] [DIR]      (default build-windows)
#
# --for-tests also builds what the test run takes under Wine: DIR/bench/zr4172-model-bench.exe and
# zr4172-processor-bench.exe, timed beside the Linux ones (tools/windows/compare-benchmarks.sh),
# and the console host, the renderer and the factory preset writer in DIR/tools, checked against
# the Linux build's (tests/windows).
#
# DIR/deps holds the libraries built from Debian's sources (tools/windows/build-deps.sh), DIR
# the cross build, DIR/Strovia ZR4172 the files as they go onto a Windows machine,
# DIR/StroviaZR4172-VERSION-windows-x64-setup.exe the installer (tools/windows/installer.nsi)
# and DIR/StroviaZR4172-VERSION-windows-x64.zip the same folder zipped. The manual comes from the
# Linux build in build/ (built here when missing) unless MANUAL names it. Prints where each
# file went.

set -euo pipefail
cd "$(dirname "$0")/../.."

benchmarks=OFF
targets=(--target StroviaZR4172_All)
if [ "${1:-}" = --for-tests ]; then
    benchmarks=ON
    # The default target: with the benchmarks on, that is the plug-ins and exactly the programs
    # the tests run, and building it shows that everything configured for Windows builds there.
    targets=()
    shift
fi
case "${1:-}" in -*) sed -n '/^# SPDX-License-Identifier/,/^set -/{/^#/p}' "$0" | sed '1d; s/^# \{0,1\}//' >&2; exit 2 ;; esac
out="${1:-build-windows}"
jobs="${JOBS:-2}"

absolute() { printf '%s/%s' "$(cd "$(dirname "$1")" && pwd)" "$(basename "$1")"; }

bash tools/windows/build-deps.sh "$out/deps"

juce_dir="$(find /usr/lib/*/cmake -maxdepth 1 -type d -name 'JUCE-*' | sort | tail -n 1)"
[ -n "$juce_dir" ] || { echo "no JUCE package found (tools/setup-debian.sh installs it)" >&2; exit 1; }
cmake -S . -B "$out" -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
      -DJUCE_DIR="$juce_dir" -DZR4172_WINDOWS_DEPS="$(cd "$out/deps/prefix" && pwd)" \
      -DZR4172_BUILD_TESTS=OFF -DZR4172_BUILD_BENCHMARKS="$benchmarks" -DZR4172_BUILD_MANUAL=OFF > "$out/deps/configure.log"
cmake --build "$out" -j"$jobs" "${targets[@]}"
# shellcheck source=/dev/null
. "$out/identity.sh"

# The manual is the Linux build's (MANUAL names another copy, as the test run's own).
manual="${MANUAL:-build/docs/$ZR4172_MANUAL_FILE}"
if [ ! -f "$manual" ]; then
    manual="build/docs/$ZR4172_MANUAL_FILE"
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR4172_BUILD_TESTS=OFF -DZR4172_BUILD_BENCHMARKS=OFF \
          > "$out/deps/configure-linux.log"
    cmake --build build -j"$jobs" --target zr4172_manual
fi

artefacts="$out/StroviaZR4172_artefacts/Release"
package="$out/$ZR4172_PRODUCT_NAME"
documents="$package/Documents/$ZR4172_MAKER_FOLDER"
rm -rf "$package"
mkdir -p "$package/VST3" "$package/VST2" "$documents/Presets" "$documents/User Manuals"
cp -r "$artefacts/VST3/$ZR4172_PRODUCT_NAME.vst3" "$package/VST3/"
cp "$artefacts/VST/$ZR4172_PRODUCT_NAME.dll" "$package/VST2/"
cp "$artefacts/Standalone/$ZR4172_PRODUCT_NAME.exe" "$package/"
cp -r factory-presets "$documents/Presets/$ZR4172_PRODUCT_FOLDER"
cp "$manual" "$documents/User Manuals/$ZR4172_MANUAL_FILE"
cp LICENSE.md "$package/"

# The installer: the factory presets listed one by one, since each is put in place only where
# the user has no file of that name.
lists="$out/installer"
mkdir -p "$lists"
: > "$lists/presets.nsh"
: > "$lists/preset-folders.nsh"
(cd factory-presets && find . -mindepth 1 -type d | sed 's|^\./||' | sort) | while IFS= read -r folder; do
    printf '!insertmacro FactoryFolder "%s"\n' "${folder//\//\\}" >> "$lists/preset-folders.nsh"
done
(cd factory-presets && find . -type f -name '*.szrp' | sed 's|^\./||' | sort) | while IFS= read -r preset; do
    folder="$(dirname "$preset")"
    printf '!insertmacro FactoryPreset "%s" "%s"\n' "${folder//\//\\}" "$(basename "$preset")" >> "$lists/presets.nsh"
done
setup="$out/StroviaZR4172-$ZR4172_VERSION-windows-x64-setup.exe"
# makensis takes relative paths from the script's folder.
makensis -V2 -DIDENTITY="$(absolute "$out/identity.nsh")" -DPACKAGE="$(absolute "$package")" -DOUTFILE="$(absolute "$setup")" \
         -DPRESETS="$(absolute "$lists/presets.nsh")" -DPRESET_FOLDERS="$(absolute "$lists/preset-folders.nsh")" \
         tools/windows/installer.nsi

zip="$out/StroviaZR4172-$ZR4172_VERSION-windows-x64.zip"
rm -f "$zip"
(cd "$out" && cmake -E tar cf "$(basename "$zip")" --format=zip "$ZR4172_PRODUCT_NAME")

show() { printf '  %-18s %s\n' "$1" "$(absolute "$2")"; }
echo "Windows x86-64 build:"
show "VST3" "$package/VST3/$ZR4172_PRODUCT_NAME.vst3"
show "VST2" "$package/VST2/$ZR4172_PRODUCT_NAME.dll"
show "App" "$package/$ZR4172_PRODUCT_NAME.exe"
show "Factory presets" "$documents/Presets/$ZR4172_PRODUCT_FOLDER"
show "Manual" "$documents/User Manuals/$ZR4172_MANUAL_FILE"
show "Installer" "$setup"
show "Zip" "$zip"
if [ "$benchmarks" = ON ]; then
    show "Benchmarks" "$out/bench"
fi
