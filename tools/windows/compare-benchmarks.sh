#!/usr/bin/env bash
# Strovia ZR4172 — the model and processor benchmarks of the Linux build and of the Windows
# build run on this machine in one go, the Windows ones under Wine, and one table of the two
# times per benchmark with their ratio.
# SPDX-License-Identifier: GPL-3.0-or-later

#   tools/windows/compare-benchmarks.sh LINUX_BUILD WINDOWS_BUILD
#
# LINUX_BUILD is a Linux build with the benchmarks (build-tests), WINDOWS_BUILD the folder
# tools/windows/build.sh --for-tests filled (build-windows). Each benchmark runs for
# MIN_TIME seconds (default 0.05) after as long a warm-up: enough to see a gap between the two,
# too short for a figure to quote. The times are real time per iteration, the two programs of a
# pair one after the other. Wine runs in a prefix and a HOME of its own, removed afterwards, on
# DISPLAY if set. Fails when a program fails, when a benchmark is missing from either side, or
# when a Windows program imports a DLL that Windows does not ship; never on the times themselves.

set -uo pipefail

[ $# -eq 2 ] || { sed -n '/^# SPDX-License-Identifier/,/^set -/{/^#/p}' "$0" | sed '1d; s/^# \{0,1\}//' >&2; exit 2; }
linux="$(cd "$1" && pwd)" || exit 2
windows="$(cd "$2" && pwd)" || exit 2
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
min_time="${MIN_TIME:-0.05}"
programs=(zr4172-model-bench zr4172-processor-bench)

for program in wine x86_64-w64-mingw32-objdump python3; do
    command -v "$program" > /dev/null || { echo "FAILED: $program is not installed (tools/setup-debian.sh --test)"; exit 1; }
done
for program in "${programs[@]}"; do
    [ -x "$linux/bench/$program" ] || { echo "FAILED: no $linux/bench/$program"; exit 1; }
    [ -f "$windows/bench/$program.exe" ] \
        || { echo "FAILED: no $windows/bench/$program.exe (tools/windows/build.sh --for-tests)"; exit 1; }
done

failures=0
# A program that needs a DLL beside it would not start on a user's machine either.
# shellcheck source=tools/windows/system-dlls.sh
. "$source_dir/tools/windows/system-dlls.sh"
for program in "${programs[@]}"; do
    while IFS= read -r problem; do
        echo "FAILED: $problem"
        failures=$((failures + 1))
    done < <(foreign_imports "$windows/bench/$program.exe")
done

# shellcheck source=tools/windows/private-prefix.sh
. "$source_dir/tools/windows/private-prefix.sh"
enter_private_wine_prefix
# Wine's own processes gone before anything is timed; again after each Windows run.
wineserver -w

# The timeouts only stop a hung program; how long a run takes is never checked.
run() { # program, side, command...
    local name="$1" side="$2"
    shift 2
    # The warm-up keeps a program's first touches of its memory (and Wine's start) out of the
    # figures.
    if ! (cd "$work" && timeout 300 "$@" --benchmark_min_time="$min_time" --benchmark_min_warmup_time="$min_time" \
              --benchmark_format=json \
              > "$work/$name.$side.json" 2> "$work/$name.$side.log"); then
        echo "FAILED: the $side build of $name ended with an error:"
        cat "$work/$name.$side.log"
        failures=$((failures + 1))
    fi
}
for program in "${programs[@]}"; do
    run "$program" linux "$linux/bench/$program"
    run "$program" windows wine "$windows/bench/$program.exe"
    wineserver -w
done

python3 - "$work" "${programs[@]}" <<'TABLE' || failures=$((failures + 1))
import json
import sys

work, programs = sys.argv[1], sys.argv[2:]


def results(program, side):
    """Name -> result of each benchmark in one program's run; None for a run without output
    (its failure is reported already)."""
    try:
        with open(f"{work}/{program}.{side}.json", encoding="utf-8") as file:
            runs = json.load(file)["benchmarks"]
    except (OSError, ValueError, KeyError):
        return None
    return {run["name"]: run for run in runs if run.get("run_type", "iteration") == "iteration"}


def number(value):
    return f"{value:.0f}" if value >= 100 else f"{value:.1f}"


problems = []
rows = []
for program in programs:
    linux, windows = results(program, "linux"), results(program, "windows")
    if linux is None or windows is None:
        problems.append(f"{program}: no results from the {'Linux' if linux is None else 'Windows'} build")
        continue
    if not linux:
        problems.append(f"{program}: no benchmark at all")
    for name in sorted(linux.keys() - windows.keys()):
        problems.append(f"{name}: not in the Windows build")
    for name in sorted(windows.keys() - linux.keys()):
        problems.append(f"{name}: not in the Linux build")
    for name in (n for n in linux if n in windows):
        for side, run in (("Linux", linux[name]), ("Windows", windows[name])):
            if run.get("error_occurred"):
                problems.append(f"{name}: the {side} build stopped it: {run.get('error_message', '')}")
        a, b = linux[name], windows[name]
        label = f" ({a['label']})" if a.get("label") else ""
        unit = a["time_unit"]
        # Both sides in the Linux run's unit.
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
        windows_time = b["real_time"] * scale[b["time_unit"]] / scale[unit]
        ratio = windows_time / a["real_time"] if a["real_time"] > 0 else float("nan")
        rows.append((name + label, f"{number(a['real_time'])} {unit}", f"{number(windows_time)} {unit}", f"{ratio:.2f}"))

header = ("benchmark", "Linux", "Windows (Wine)", "Wine/Linux")
widths = [max(len(row[i]) for row in rows + [header]) for i in range(4)]
print("  ".join(h.ljust(w) if i == 0 else h.rjust(w) for i, (h, w) in enumerate(zip(header, widths))))
for row in rows:
    print("  ".join(c.ljust(w) if i == 0 else c.rjust(w) for i, (c, w) in enumerate(zip(row, widths))))
for problem in problems:
    print(f"FAILED: {problem}")
sys.exit(1 if problems else 0)
TABLE

echo "real time per iteration, $min_time s a benchmark, one run each on $(nproc) cores: figures to read, not limits"
[ "$failures" -eq 0 ] || exit 1
echo "both builds ran every benchmark"
