#!/usr/bin/env bash
# Strovia ZR4172 — installs what building and testing need on Debian 12.
# SPDX-License-Identifier: GPL-3.0-or-later

# Idempotent: packages already present are skipped, so a second run costs only the dpkg query.
#   setup-debian.sh             what `make demo` needs: the build, the manual, the install
#   setup-debian.sh --test      also the test tools (the Windows build's and the release's among them)
#   setup-debian.sh --pictures  also what tools/make-readme-pictures.sh needs
#   setup-debian.sh --measure   also what tools/measure-idle.sh needs: hosts, JACK, a peer LV2
#   setup-debian.sh --windows   also what the Windows build needs: MinGW-w64, Wine, NSIS
#   setup-debian.sh --release   also what make release needs: dpkg's tools, lintian, xz

set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git patch dpkg-dev
  juce-modules-source fst-dev lv2-dev
  libasound2-dev libcurl4-gnutls-dev libfreetype-dev libfontconfig1-dev libgl-dev
  libgtk-3-dev libwebkit2gtk-4.0-dev libx11-dev libxext-dev libxinerama-dev
  libxrandr-dev libxcursor-dev libxcomposite-dev libjpeg-dev libpng-dev libjack-jackd2-dev
  libflac-dev libvorbis-dev libogg-dev
  fonts-urw-base35 fonts-dejavu-core
  python3-markdown weasyprint
)
for option in "$@"; do
  case "$option" in
    --test)
      packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
                 xvfb xauth valgrind sordi xdotool poppler-utils desktop-file-utils
                 jalv lilv-utils ardour openbox jackd2 libqt5x11extras5 libxrender-dev shellcheck clang-format-14
                 audacity qtractor muse dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
                 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev
                 wine wine64 nsis
                 binutils lintian xz-utils debootstrap util-linux) ;;
    --pictures)
      packages+=(sox poppler-utils) ;;
    --release)
      packages+=(dpkg-dev binutils lintian xz-utils) ;;
    --windows)
      packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev
                 wine wine64 nsis) ;;
    --measure)
      packages+=(jalv jackd2 guitarix-lv2 xvfb xauth xdotool) ;;
    *)
      echo "setup-debian.sh: unknown option $option (--test, --pictures, --measure, --windows, --release)" >&2
      exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
