#!/usr/bin/env python3
# Strovia ZR4172 — prints the accessible tree of a running program, as the hosts' own widgets
# describe themselves to screen readers (AT-SPI): what a host test reads of a host's controls.
# SPDX-License-Identifier: GPL-3.0-or-later
"""accessible-tree.py PROGRAM

One line per accessible object of the program whose accessible name is PROGRAM (compared
without case), depth first, tab-separated: depth, role, name, x, y, width, height (screen
pixels; -1 where the object has no place) and its text or value. Exit status 1 when no such
program is on the accessibility bus (DBUS_SESSION_BUS_ADDRESS)."""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def describe(node, depth, lines):
    try:
        role, name = node.get_role_name(), node.get_name()
    except GLib.Error:
        return  # gone while being read: a menu closing, say
    x = y = width = height = -1
    try:
        extents = node.get_extents(Atspi.CoordType.SCREEN)
        x, y, width, height = extents.x, extents.y, extents.width, extents.height
    except GLib.Error:
        pass
    content = ""
    try:
        interfaces = node.get_interfaces()
        if "Text" in interfaces:
            content = Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
        if not content and "Value" in interfaces:
            content = "%.9g" % Atspi.Value.get_current_value(node)
    except GLib.Error:
        pass
    lines.append("\t".join([str(depth), role, clean(name), str(x), str(y), str(width), str(height), clean(content)]))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            describe(child, depth + 1, lines)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    desktop = Atspi.get_desktop(0)
    lines = []
    for i in range(desktop.get_child_count()):
        program = desktop.get_child_at_index(i)
        if program is not None and (program.get_name() or "").lower() == sys.argv[1].lower():
            describe(program, 0, lines)
    print("\n".join(lines))
    return 0 if lines else 1


if __name__ == "__main__":
    sys.exit(main())
