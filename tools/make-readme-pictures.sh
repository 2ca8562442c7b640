#!/usr/bin/env bash
# Strovia ZR4172 — draws the pictures that the README and the manual show: the window as a
# fresh instance shows it (docs/images/window.png, and at the window sizes 150 % and 200 % in
# docs/images/window-150.png and window-200.png, drawn at that density) and in an engaged state
# (docs/images/window-engaged.png), drawn by the editor itself through zr4172-screenshot; the
# manual's first four pages, small; and the spectrograms of one test signal (eight seconds of
# white noise) through each of the three types with the same settings, rendered by
# zr4172-render and drawn by sox into docs/images/spectrogram-type{1,2,3}.png.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: make-readme-pictures.sh [BUILD]       (default: build; sox from
#          tools/setup-debian.sh --pictures)

set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-build}"
render="$build/tools/render/zr4172-render"

for tool in sox pdftoppm; do
    command -v "$tool" > /dev/null || { echo "make-readme-pictures.sh: needs $tool (bash tools/setup-debian.sh --pictures)" >&2; exit 1; }
done
cmake --build "$build" --target zr4172-render zr4172-screenshot zr4172_manual > /dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Nothing started here may see the real user's files.
export HOME="$work/home"
mkdir -p "$HOME"

# rate 0.15773 is 0.25 Hz: two sweeps in eight seconds.
settings=(--set rate=0.15773 --set depth=0.8 --set feedback=0.7 --set mix=0.5 --set stereo=0)
caption="white noise; rate 0.25 Hz, depth 0.8, feedback 0.7, mix 0.5"
titles=("" "Type 1: two stages, one notch" "Type 2: four stages, two notches" "Type 3: ten stages, up to five notches")

"$build/tools/screenshot/zr4172-screenshot" "$root/docs/images/window.png"
for size in 150 200; do
    "$build/tools/screenshot/zr4172-screenshot" "$root/docs/images/window-$size.png" --size "$size"
done
"$build/tools/screenshot/zr4172-screenshot" "$root/docs/images/window-engaged.png" --engaged

# The manual's first four pages, small, for the README.
pdftoppm -r 40 -f 1 -l 4 -png "$build/docs/StroviaZR4172 Manual.pdf" "$work/page"
page=1
for file in "$work"/page-*.png; do # pdftoppm pads the page numbers to the document's width
    cp "$file" "$root/docs/images/manual-page-$page.png"
    echo "$root/docs/images/manual-page-$page.png"
    page=$((page + 1))
done

sox -R -n -r 44100 -c 1 -b 32 -e floating-point "$work/noise.wav" synth 8 whitenoise vol 0.3
for type in 1 2 3; do
    "$render" "$work/noise.wav" "$work/type$type.wav" --type "$type" "${settings[@]}"
    target="$root/docs/images/spectrogram-type$type.png"
    # Phaser notches live below 8 kHz; resampling to 16 kHz gives them the whole height.
    sox -R -V1 "$work/type$type.wav" -n remix 1 rate 16k \
        spectrogram -x 640 -y 257 -z 60 -t "${titles[$type]}" -c "$caption" -o "$target"
    echo "$target"
done
