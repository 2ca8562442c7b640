#!/usr/bin/python3
# Strovia ZR4172 — the rendered user manual: its pages, its chapters where the contents say,
# the factory presets and the pictures in it, and no placeholder left over.
# SPDX-License-Identifier: GPL-3.0-or-later

#   check-manual.py MANUAL.pdf MANUAL.md PRESETS.md WINDOW.png VERSION PAGES

import re
import struct
import subprocess
import sys

pdf, source, presets, window, version, expected_pages = sys.argv[1:7]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


info = run("pdfinfo", pdf)
pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
check(pages == int(expected_pages),
      f"{pages} pages, expected {expected_pages} (update the count in tests/docs/CMakeLists.txt after a deliberate change)")
check("Title:           Strovia ZR4172 User Manual" in info, "the PDF's title")
check(re.search(r"^Page size:\s+595\.\d+ x 841\.\d+ pts \(A4\)", info, re.M) is not None, "A4 pages")

text = [run("pdftotext", "-layout", "-f", str(n), "-l", str(n), pdf, "-") for n in range(1, pages + 1)]
words = [" ".join(page.split()) for page in text]

check("Strovia" in words[0] and f"User manual · version {version}" in words[0], "the cover names the product and the version")
check(words[1].startswith("Strovia ZR4172 · User manual Contents "), "the contents on page 2")

# Every chapter of the source opens the page the contents give for it, in order.
chapters = [line[2:].strip() for line in open(source, encoding="utf-8") if line.startswith("# ")]
last = 2
for chapter in chapters:
    listed = re.search(re.escape(chapter) + r" ?\.+ ?(\d+)", words[1])
    check(listed is not None, f"the contents list chapter '{chapter}'")
    if listed:
        page = int(listed.group(1))
        check(last < page <= pages, f"chapter '{chapter}' on page {page} comes after the one before")
        check(page <= pages and words[page - 1].startswith("Strovia ZR4172 · User manual " + chapter + " "),
              f"chapter '{chapter}' opens page {page}")
        last = page

everything = " ".join(words)
for name in re.findall(r"^- \*\*(.+?)\*\*", open(presets, encoding="utf-8").read(), re.M):
    check(name in everything, f"factory preset '{name}' is listed")
for placeholder in ("@VERSION@", "@PRESET_COUNT@", "@FACTORY_PRESETS@", "[TOC]"):
    check(placeholder not in everything, f"placeholder {placeholder} is filled in")

# The window picture twice (cover and controls) and the three spectrograms, at full size.
with open(window, "rb") as png:
    width, height = struct.unpack(">II", png.read(24)[16:24])
images = [line.split() for line in run("pdfimages", "-list", pdf).splitlines()[2:]]
shown = [(int(row[3]), int(row[4])) for row in images if row[2] == "image"]
check(shown.count((width, height)) == 2, f"the {width} x {height} window picture shows twice")
check(sum(1 for w, h in shown if w >= 640) == 3, "the three spectrograms are in")

for failure in failures:
    print("FAILED:", failure)
print(f"{pages} pages, {len(chapters)} chapters, {len(shown)} pictures; {len(failures)} checks failed")
sys.exit(1 if failures else 0)
