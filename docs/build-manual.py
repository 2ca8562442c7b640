#!/usr/bin/python3
# Strovia ZR4172 — renders the user manual: Markdown to HTML (python3-markdown), HTML to PDF
# (WeasyPrint), both from Debian's packages.
# SPDX-License-Identifier: GPL-3.0-or-later

#   build-manual.py SOURCE.md PRESETS.md STYLE.css VERSION OUTPUT.pdf
# PRESETS.md is the factory preset list that zr4172-factory-presets --markdown writes.

import pathlib
import sys

import markdown
import weasyprint
from weasyprint.text.fonts import FontConfiguration

source, presets, style, version, output = sys.argv[1:6]
source = pathlib.Path(source)
preset_list = pathlib.Path(presets).read_text(encoding="utf-8")
preset_count = sum(1 for line in preset_list.splitlines() if line.startswith("- **"))

text = (source.read_text(encoding="utf-8")
        .replace("@VERSION@", version)
        .replace("@PRESET_COUNT@", str(preset_count))
        .replace("@FACTORY_PRESETS@", preset_list))
body = markdown.markdown(text, extensions=["tables", "toc", "md_in_html", "sane_lists", "fenced_code"],
                         extension_configs={"toc": {"toc_depth": "1-2"}})
page = ('<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">'
        '<title>Strovia ZR4172 User Manual</title><meta name="author" content="Varnok">'
        f'<meta name="generator" content="Strovia ZR4172 {version}"></head><body>{body}</body></html>')

# The PDF names each picture after its address: the pictures are addressed below a fixed folder
# that stands for the docs folder (the manual's pictures lie beside the manual's folder), so that
# the PDF does not depend on where the sources lie.
stand_in = "file:///strovia-zr4172-docs/"
real = source.parent.parent.resolve().as_uri() + "/"


def fetch(url):
    if url.startswith(stand_in):
        url = real + url[len(stand_in):]
    return weasyprint.default_url_fetcher(url)


# The stylesheet names its fonts by file; they load only through a font configuration.
fonts = FontConfiguration()
weasyprint.HTML(string=page, base_url=stand_in + source.parent.name + "/", url_fetcher=fetch).write_pdf(
    output, stylesheets=[weasyprint.CSS(filename=style, font_config=fonts)], font_config=fonts)
