#!/usr/bin/env bash
# Copies the built plug-ins into the user's plug-in folders (~/.vst3, ~/.lv2, ~/.vst) and the
# standalone app into ~/.local/bin. Replaces an earlier install of the same plug-in only.
set -euo pipefail
build="${1:-build}"
artefacts="$build/StroviaZR4172_artefacts/Release"

install_dir() { # source, destination folder
    local name
    name="$(basename "$1")"
    mkdir -p "$2"
    rm -rf "${2:?}/$name"
    cp -R "$1" "$2/"
    echo "installed $2/$name"
}

install_dir "$artefacts/VST3/Strovia ZR4172.vst3" "$HOME/.vst3"
install_dir "$artefacts/LV2/Strovia ZR4172.lv2" "$HOME/.lv2"
install_dir "$artefacts/VST/libStrovia ZR4172.so" "$HOME/.vst"
mkdir -p "$HOME/.local/bin"
cp "$artefacts/Standalone/Strovia ZR4172" "$HOME/.local/bin/strovia-zr4172"
echo "installed $HOME/.local/bin/strovia-zr4172"
