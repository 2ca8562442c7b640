#!/usr/bin/env bash
# Strovia ZR4172 — every test ctest knows of has a TIMEOUT, so that a test that hangs fails at
# it instead of holding the run until CI gives up on the whole.
# SPDX-License-Identifier: GPL-3.0-or-later

#   usage: timeout-check.sh BUILD_DIR

set -euo pipefail
cd "$1"
ctest --show-only=json-v1 | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
untimed = [t["name"] for t in tests
           if not any(p["name"] == "TIMEOUT" and p["value"] > 0 for p in t.get("properties", []))]
for name in untimed:
    print("FAILED: no TIMEOUT:", name)
if len(tests) < 2 or untimed:
    sys.exit(1)
print(len(tests), "tests, each with a TIMEOUT")
'
