// Strovia ZR4172 — small questions about X windows, for the Linux code of the platform folder
// and the tests that look at the screen.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// After the framework's headers wherever both are included: Xlib's macros (None, KeyPress,
// Status...) would clash with its names.
#include <X11/Xlib.h>

namespace zr4172::x11
{

/** The window a window lies in; 0 for a top-level window (the root's child) or a failed
    request. */
::Window parentOf (Display* display, ::Window window);

/** True when the window holds a property of that name (of any type and length). */
bool hasProperty (Display* display, ::Window window, const char* name);

} // namespace zr4172::x11
