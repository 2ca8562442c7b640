#!/usr/bin/env bash
# Strovia ZR4172 — every shell script of the tree passes shellcheck: those named *.sh and those
# known only by a shebang naming a shell (.ci/run), with what they source followed.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: shellcheck-test.sh SOURCE_DIR

set -euo pipefail
cd "$1"
command -v shellcheck > /dev/null || { echo "shellcheck is not installed (tools/setup-debian.sh --test)"; exit 1; }

# Build folders hold the framework's scripts and whatever CMake wrote: not ours.
scripts=()
while IFS= read -r -d '' file; do
    if [[ "$file" == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba|da)?sh( |$)'; then
        scripts+=("${file#./}")
    fi
done < <(find . \( -name .git -o -name .cache -o -name build -o -name 'build-*' \) -prune -o -type f -print0 | sort -z)

# A script found by its shebang alone, so a finder that sees only *.sh files cannot pass.
printf '%s\n' "${scripts[@]}" | grep -qx '.ci/run' || { echo "FAILED: .ci/run was not found among the scripts"; exit 1; }

shellcheck --external-sources -- "${scripts[@]}"
echo "${#scripts[@]} scripts pass shellcheck"
