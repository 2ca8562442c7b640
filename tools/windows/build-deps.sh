#!/usr/bin/env bash
# Strovia ZR4172 — the libraries the Windows build needs and Debian's framework leaves out:
# libpng and libjpeg-turbo, and Google Benchmark for the benchmark programs, from Debian's own
# source packages at the versions tools/pinned-sources.sh pins for both builds, built statically
# with the MinGW-w64 toolchain; zlib is Debian's libz-mingw-w64-dev.
# SPDX-License-Identifier: GPL-3.0-or-later

#   tools/windows/build-deps.sh DIR
#
# Downloads with apt-get (a sources list of its own below DIR), unpacks with dpkg-source, builds
# into DIR/prefix. What is already built at the pinned versions is kept.

set -euo pipefail

[ $# -eq 1 ] || { sed -n '/^# SPDX-License-Identifier/,/^set -/{/^#/p}' "$0" | sed '1d; s/^# \{0,1\}//' >&2; exit 2; }
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=tools/pinned-sources.sh
source "$source_dir/tools/pinned-sources.sh"
mkdir -p "$1"
dir="$(cd "$1" && pwd)"
prefix="$dir/prefix"
stamp="$prefix/versions"
# Any pin changed (or added) rebuilds the whole prefix.
wanted="$png_package=$png_version $jpeg_package=$jpeg_version $benchmark_package=$benchmark_version"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    echo "Windows libraries up to date in $prefix"
    exit 0
fi

pinned_apt_setup "$dir"

toolchain="$source_dir/cmake/mingw-w64-x86_64.cmake"
build_one() { # package, version, cmake options...
    local package="$1" version="$2"
    shift 2
    rm -rf "$dir/build/$package"
    pinned_source "$package" "$version" "$dir/src"
    cmake -S "$dir/src/$package" -B "$dir/build/$package" -G Ninja --toolchain "$toolchain" -Wno-dev --no-warn-unused-cli \
          -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
          > "$dir/build-$package.log"
    cmake --build "$dir/build/$package" >> "$dir/build-$package.log"
    cmake --install "$dir/build/$package" >> "$dir/build-$package.log"
    echo "built $package $version"
}

build_one "$png_package" "$png_version" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
          -DZLIB_ROOT=/usr/x86_64-w64-mingw32
build_one "$jpeg_package" "$jpeg_version" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# The framework's JPEG code asks for the library's internals (JPEG_INTERNALS).
cp "$dir/src/$jpeg_package/jpegint.h" "$prefix/include/"
# It also includes the header inside a namespace of its own after windows.h: the typedef of
# "boolean" that the Windows configuration skips once rpcndr.h has been read (rpcndr's is in
# the global namespace) must be made there too. Same type as the library was built with.
sed -i 's|^#ifndef __RPCNDR_H__ .*|#if 1 /* always: the framework includes this inside a namespace */|' "$prefix/include/jconfig.h"
# The version as Debian's rules give it (the patched sources no longer read it from git); the
# two features its configure would run a program to confirm, which a cross build cannot (MinGW's
# libstdc++ has both).
build_one "$benchmark_package" "$benchmark_version" -DGIT_VERSION="${benchmark_version%-*}" -DBUILD_SHARED_LIBS=OFF \
          -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
          -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_ENABLE_LIBPFM=OFF -DBENCHMARK_INSTALL_DOCS=OFF \
          -DHAVE_STD_REGEX=1 -DHAVE_STEADY_CLOCK=1

echo "$wanted" > "$stamp"
echo "Windows libraries in $prefix"
