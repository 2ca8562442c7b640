// Strovia ZR4172 — small questions about X windows, for the Linux code of the platform folder
// and the tests that look at the screen.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/X11Windows.h"

namespace zr4172::x11
{

::Window parentOf (Display* display, ::Window window)
{
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;
    if (children != nullptr)
        XFree (children);
    return parent == root ? 0 : parent;
}

bool hasProperty (Display* display, ::Window window, const char* name)
{
    // An atom nobody has made names a property no window holds.
    const auto atom = XInternAtom (display, name, True);
    if (atom == 0)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (display, window, atom, 0, 0, False, AnyPropertyType, &type, &format, &items, &after, &data)
        != Success)
        return false;
    if (data != nullptr)
        XFree (data);
    return type != 0;
}

} // namespace zr4172::x11
