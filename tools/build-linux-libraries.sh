#!/usr/bin/env bash
# Strovia ZR4172 — zlib, libpng and libjpeg-turbo as static, position-independent libraries for
# the Linux plug-ins and programs, from Debian's own source packages at the versions
# tools/pinned-sources.sh pins: linked into the binaries, they need no image library of the
# system they run on (whose sonames differ between distributions).
# SPDX-License-Identifier: GPL-3.0-or-later

#   tools/build-linux-libraries.sh DIR
#
# Builds into DIR/prefix (include/, lib/); what is already built at the pinned versions is
# kept. Two builds configuring at once wait for each other on a lock in DIR.

set -euo pipefail

[ $# -eq 1 ] || { sed -n '/^# SPDX-License-Identifier/,/^set -/{/^#/p}' "$0" | sed '1d; s/^# \{0,1\}//' >&2; exit 2; }
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=tools/pinned-sources.sh
source "$source_dir/tools/pinned-sources.sh"
mkdir -p "$1"
dir="$(cd "$1" && pwd)"
prefix="$dir/prefix"
stamp="$prefix/versions"
# Any pin or the way they are built changed rebuilds the whole prefix.
wanted="$zlib_package=$zlib_version $png_package=$png_version $jpeg_package=$jpeg_version static-pic-2"

exec 9> "$dir/lock"
flock 9
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    exit 0
fi
rm -rf "$prefix" "$dir/build"
pinned_apt_setup "$dir"

# Position-independent (they end up in shared objects), optimised as Debian builds them; the
# plug-ins' link hides every symbol of theirs.
export CFLAGS="-O2 -fPIC"
export SOURCE_DATE_EPOCH=0
jobs="${JOBS:-2}"

pinned_source "$zlib_package" "$zlib_version" "$dir/src"
(cd "$dir/src/$zlib_package" && ./configure --static --prefix="$prefix" --libdir="$prefix/lib" > "$dir/build-zlib.log" \
    && make -j"$jobs" libz.a >> "$dir/build-zlib.log" && make install >> "$dir/build-zlib.log")
echo "built $zlib_package $zlib_version"

build_one() { # package, version, cmake options...
    local package="$1" version="$2"
    shift 2
    pinned_source "$package" "$version" "$dir/src"
    cmake -S "$dir/src/$package" -B "$dir/build/$package" -G Ninja -Wno-dev --no-warn-unused-cli \
          -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
          -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_PREFIX_PATH="$prefix" "$@" \
          > "$dir/build-$package.log"
    cmake --build "$dir/build/$package" -j"$jobs" >> "$dir/build-$package.log"
    cmake --install "$dir/build/$package" >> "$dir/build-$package.log"
    echo "built $package $version"
}

build_one "$png_package" "$png_version" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
          -DZLIB_ROOT="$prefix" -DZLIB_USE_STATIC_LIBS=ON
# Without the SIMD code, which would need an assembler more: the window's few pictures are PNG.
build_one "$jpeg_package" "$jpeg_version" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# The framework's JPEG code asks for the library's internals (JPEG_INTERNALS).
cp "$dir/src/$jpeg_package/jpegint.h" "$prefix/include/"

echo "$wanted" > "$stamp"
echo "Linux libraries in $prefix"
