#!/usr/bin/env bash
# Strovia ZR4172 — what the processor costs per stereo frame, in instructions counted by
# callgrind: the renderer over 2 s of stereo noise at 48 kHz, once with the effect on and once
# switched off, for each of the three models.
# SPDX-License-Identifier: GPL-3.0-or-later

# The figure is (Ir with the effect on − Ir with it off) / 96000 frames, so the renderer's own
# work (reading and writing the files, starting up) drops out and the models, the crossfades
# and the parameter forwarding remain. Each render uses 512-sample blocks, rate 0.6 and
# feedback 0.6; the noise is the same on every run (seeded).
#
#   tools/measure-render-instructions.sh [--build DIR] [--keep DIR]
#
# --build DIR  takes the renderer from DIR/tools/render/zr4172-render (default build-tests)
# --keep DIR   leaves the callgrind files in DIR for callgrind_annotate (default: removed)
#
# Prints one line a model: "type N: on=IR off=IR per-frame=FIGURE". Needs valgrind and python3.

set -euo pipefail
cd "$(dirname "$0")/.."

build="build-tests"
keep=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        *) sed -n '/^# SPDX-License-Identifier/,/^set -/{/^#/p}' "$0" | sed '1d; s/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done

renderer="$(realpath "$build/tools/render/zr4172-render")"
[ -x "$renderer" ] || { echo "no renderer at $renderer: build the zr4172-render target" >&2; exit 1; }
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    work="$(realpath "$keep")"
else
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
fi

python3 - "$work/noise.wav" <<'PY'
import random, struct, sys, wave
random.seed(7)
frames = 96000
with wave.open(sys.argv[1], 'wb') as w:
    w.setnchannels(2)
    w.setsampwidth(2)
    w.setframerate(48000)
    w.writeframes(b''.join(struct.pack('<hh', int(random.uniform(-0.5, 0.5) * 32767),
                                       int(random.uniform(-0.5, 0.5) * 32767)) for _ in range(frames)))
PY

count() { # type, on|off: the total Ir of one render
    local extra=()
    [ "$2" = off ] && extra=(--set onBypass=0)
    (cd "$work" && valgrind --tool=callgrind --callgrind-out-file="cg.$1.$2" "$renderer" noise.wav out.wav \
        --block 512 --set rate=0.6 --set feedback=0.6 --type "$1" "${extra[@]}" >/dev/null 2>"log.$1.$2") \
        || { cat "$work/log.$1.$2" >&2; exit 1; }
    grep -E '^(summary|totals):' "$work/cg.$1.$2" | head -n 1 | awk '{ print $2 }'
}

for type in 1 2 3; do
    on=$(count "$type" on)
    off=$(count "$type" off)
    echo "type $type: on=$on off=$off per-frame=$(python3 -c "print(round(($on - $off) / 96000, 1))")"
done
