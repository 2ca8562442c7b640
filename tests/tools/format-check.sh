#!/usr/bin/env bash
# Strovia ZR4172 — every C++ source of the tree is laid out as .clang-format says: a file that
# clang-format would change fails, with the changes it would make.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: format-check.sh SOURCE_DIR      (CLANG_FORMAT names another clang-format)
# To lay a file out: clang-format-14 -i FILE.

set -euo pipefail
cd "$1"
formatter="${CLANG_FORMAT:-clang-format-14}"
command -v "$formatter" > /dev/null || { echo "$formatter is not installed (tools/setup-debian.sh --test)"; exit 1; }
[ -f .clang-format ] || { echo "no .clang-format in $1"; exit 1; }

# Build folders hold the framework's copies and generated code: not ours.
sources=()
while IFS= read -r -d '' file; do
    sources+=("${file#./}")
done < <(find . \( -name .git -o -name .cache -o -name build -o -name 'build-*' \) -prune -o \
              -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ "${#sources[@]}" -gt 100 ] || { echo "FAILED: only ${#sources[@]} sources found"; exit 1; }

unformatted=()
for file in "${sources[@]}"; do
    if ! "$formatter" --dry-run -Werror "$file" > /dev/null 2>&1; then
        unformatted+=("$file")
        "$formatter" "$file" | diff -u "$file" - | head -n 20 || true
    fi
done
if [ "${#unformatted[@]}" -gt 0 ]; then
    echo "FAILED: ${#unformatted[@]} of ${#sources[@]} sources are not laid out as .clang-format says: ${unformatted[*]}"
    exit 1
fi
echo "${#sources[@]} sources laid out as .clang-format says"
