#!/usr/bin/env bash
# Strovia ZR4172 — runs a command in a private mount namespace in which folders of the machine
# show only what a test put there: a host scans the test's plug-ins where a package installs
# them, and nothing of the machine's. Nothing on the disk outside SCRATCH is written.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage (as root): private-folders.sh SCRATCH FOLDER=SOURCE... -- COMMAND [ARGUMENT...]
# Each FOLDER shows SOURCE's contents and nothing else, whether or not it exists. SCRATCH is an
# existing folder of the caller's, kept while the command runs, in which the stand-ins of
# missing FOLDERs are made. The command takes this script's place (same process id), so a
# signal sent to it reaches the command.

set -euo pipefail

if [[ ${1:-} != --inside ]]; then
    exec unshare --mount --propagation private -- bash "$0" --inside "$@"
fi
shift
scratch=$1
shift
pairs=()
while [[ $# -gt 0 && $1 != -- ]]; do
    pairs+=("$1")
    shift
done
if [[ $# -lt 2 || ${#pairs[@]} -eq 0 ]]; then
    echo "usage: private-folders.sh SCRATCH FOLDER=SOURCE... -- COMMAND [ARGUMENT...]" >&2
    exit 2
fi
shift

# A missing folder needs a mount point: its parent is shown through a read-only overlay whose
# top layer holds an empty folder of that name, which writes nothing to the parent. The
# overlays go first, the shallowest first, since one laid over a parent hides what was bound
# below it.
declare -A layers=()
for pair in "${pairs[@]}"; do
    folder=${pair%%=*}
    [[ -d $folder ]] && continue
    parent=$(dirname "$folder")
    if [[ ! -d $parent ]]; then
        echo "private-folders.sh: neither $folder nor $parent exists" >&2
        exit 1
    fi
    layer="$scratch/layer${parent//\//-}"
    mkdir -p "$layer/$(basename "$folder")"
    layers[$parent]=$layer
done
while IFS= read -r parent; do
    [[ -n $parent ]] && mount -t overlay overlay -o "lowerdir=${layers[$parent]}:$parent" "$parent"
done < <(printf '%s\n' "${!layers[@]}" | sort)

for pair in "${pairs[@]}"; do
    mount --bind "${pair#*=}" "${pair%%=*}"
done
exec "$@"
