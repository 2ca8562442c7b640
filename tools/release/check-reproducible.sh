#!/usr/bin/env bash
# Strovia ZR4172 — builds the release of one commit twice, in two clones at different paths,
# and compares the two tarballs and the two packages byte for byte; where they differ, names
# the files inside that differ.
# SPDX-License-Identifier: GPL-3.0-or-later

#   check-reproducible.sh [--cold] [COMMIT]      (default: HEAD)
#
# --cold builds without the compiler cache, so that the compiler itself runs twice (each build
# then takes as long as a first one); otherwise the second build mostly takes the first's
# objects from the cache, and what is compared is everything after the compiler: the link,
# the LV2 files the build writes, the manual, the stripping and the packing. JOBS (default 2)
# builds at once.

set -euo pipefail
cold=""
if [ "${1:-}" = --cold ]; then
    cold=1
    shift
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
commit="$(git -C "$root" rev-parse "${1:-HEAD}")"
jobs="${JOBS:-2}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[ -z "$cold" ] || export CCACHE_DISABLE=1

for n in 1 2; do
    # Two different paths, one of them with a space: nothing of the path may reach the files.
    clone="$work/clone $n/strovia-$n"
    mkdir -p "$(dirname "$clone")"
    git clone -q --no-checkout "$root" "$clone"
    git -C "$clone" checkout -q "$commit"
    start=$(date +%s)
    (
        cd "$clone"
        export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR4172_BUILD_TESTS=OFF -DZR4172_BUILD_BENCHMARKS=OFF \
            > "$work/configure-$n.log"
        cmake --build build -j"$jobs" --target StroviaZR4172_All zr4172_manual > "$work/build-$n.log"
        bash tools/release/make-release.sh build "$work/release-$n" > "$work/release-$n.log"
    ) || { for log in "$work"/*-"$n".log; do echo "== $log"; tail -n 20 "$log"; done; exit 1; }
    echo "release $n of $commit built in $(($(date +%s) - start)) s${cold:+ (without the compiler cache)}"
done

different=0
for file in "$work/release-1"/*; do
    name="$(basename "$file")"
    if cmp -s "$file" "$work/release-2/$name"; then
        echo "identical: $name ($(sha256sum < "$file" | cut -c1-16)...)"
        continue
    fi
    different=$((different + 1))
    echo "DIFFERENT: $name"
    for n in 1 2; do
        mkdir -p "$work/open-$n"
        case "$name" in
            *.tar.xz) tar -C "$work/open-$n" -xJf "$work/release-$n/$name" ;;
            *.deb) dpkg-deb -R "$work/release-$n/$name" "$work/open-$n/deb" ;;
        esac
    done
    diff -rq "$work/open-1" "$work/open-2" | sed 's/^/  /' || true
    rm -rf "$work/open-1" "$work/open-2"
done
[ "$different" -eq 0 ] || exit 1
echo "the release of $commit is the same, byte for byte, built twice"
