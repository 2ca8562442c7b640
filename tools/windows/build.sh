#!/usr/bin/env bash
# Strovia ZR4172 — the Windows x86-64 build: the VST3, the VST2 DLL and the app, cross-built with
# MinGW-w64 from the same sources and framework modules as the Linux build, gathered with the
# factory presets and the manual into one folder and a zip for installing by hand.
# SPDX-License-Identifier: GPL-3.0-or-later

#   tools/windows/build.sh [DIR]      (default build-windows)
#
# DIR/deps holds the libraries built from Debian's sources (tools/windows/build-deps.sh), DIR
# the cross build, DIR/Strovia ZR4172 the files as they go onto a Windows machine, and
# DIR/StroviaZR4172-VERSION-windows-x64.zip the same folder zipped. The manual comes from the
# Linux build in build/ (built here when missing). Prints where each file went.

set -euo pipefail
cd "$(dirname "$0")/../.."

case "${1:-}" in -*) sed -n '/SPDX-License-Identifier/,/^set -/{/^#/p}' "$0" | sed '1d; s/^# \{0,1\}//' >&2; exit 2 ;; esac
out="${1:-build-windows}"
jobs="${JOBS:-2}"

bash tools/windows/build-deps.sh "$out/deps"

juce_dir="$(find /usr/lib/*/cmake -maxdepth 1 -type d -name 'JUCE-*' | sort | tail -n 1)"
[ -n "$juce_dir" ] || { echo "no JUCE package found (tools/setup-debian.sh installs it)" >&2; exit 1; }
cmake -S . -B "$out" -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
      -DJUCE_DIR="$juce_dir" -DZR4172_WINDOWS_DEPS="$(cd "$out/deps/prefix" && pwd)" \
      -DZR4172_BUILD_TESTS=OFF -DZR4172_BUILD_BENCHMARKS=OFF -DZR4172_BUILD_MANUAL=OFF > "$out/deps/configure.log"
cmake --build "$out" -j"$jobs" --target StroviaZR4172_All

manual="build/docs/StroviaZR4172 Manual.pdf"
if [ ! -f "$manual" ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR4172_BUILD_TESTS=OFF -DZR4172_BUILD_BENCHMARKS=OFF \
          > "$out/deps/configure-linux.log"
    cmake --build build -j"$jobs" --target zr4172_manual
fi

# shellcheck source=/dev/null
. "$out/identity.sh"
artefacts="$out/StroviaZR4172_artefacts/Release"
package="$out/$ZR4172_PRODUCT_NAME"
rm -rf "$package"
mkdir -p "$package/VST3" "$package/VST2" "$package/Documents/Varnok/Presets" "$package/Documents/Varnok/User Manuals"
cp -r "$artefacts/VST3/$ZR4172_PRODUCT_NAME.vst3" "$package/VST3/"
cp "$artefacts/VST/$ZR4172_PRODUCT_NAME.dll" "$package/VST2/"
cp "$artefacts/Standalone/$ZR4172_PRODUCT_NAME.exe" "$package/"
cp -r factory-presets "$package/Documents/Varnok/Presets/StroviaZR4172"
cp "$manual" "$package/Documents/Varnok/User Manuals/"
cp LICENSE.md "$package/"

zip="$out/StroviaZR4172-$ZR4172_VERSION-windows-x64.zip"
rm -f "$zip"
(cd "$out" && cmake -E tar cf "$(basename "$zip")" --format=zip "$ZR4172_PRODUCT_NAME")

show() { printf '  %-18s %s\n' "$1" "$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"; }
echo "Windows x86-64 build:"
show "VST3" "$package/VST3/$ZR4172_PRODUCT_NAME.vst3"
show "VST2" "$package/VST2/$ZR4172_PRODUCT_NAME.dll"
show "App" "$package/$ZR4172_PRODUCT_NAME.exe"
show "Factory presets" "$package/Documents/Varnok/Presets/StroviaZR4172"
show "Manual" "$package/Documents/Varnok/User Manuals/$(basename "$manual")"
show "Zip" "$zip"
