#!/usr/bin/env bash
# Strovia ZR4172 — runs one fuzz target for a bounded time on a fresh copy of its seeds, so that
# nothing it finds lands in the sources, and prints the run's closing statistics.
# SPDX-License-Identifier: GPL-3.0-or-later

# usage: run-fuzzer.sh FUZZER SEEDS WORKDIR SECONDS

set -uo pipefail
fuzzer="$1" seeds="$2" work="$3" seconds="$4"
rm -rf "$work" && mkdir -p "$work/corpus" && cp -R "$seeds"/. "$work/corpus/"
cd "$work" || exit 1
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
    -print_final_stats=1 corpus > fuzz.log 2>&1
status=$?
grep -aE '^(stat::number_of_executed_units|stat::new_units_added)|Done [0-9]+ runs|ERROR|SUMMARY' fuzz.log
[ $status -ne 0 ] && tail -n 60 fuzz.log
exit $status
