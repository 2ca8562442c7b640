// Strovia ZR4172 — the process's X error handler for tests and tools: errors ignored, or counted.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XErrorTrap.h"

#include <atomic>

#include <X11/Xlib.h>

namespace zr4172::environment
{

namespace
{
int ignore (Display*, XErrorEvent*)
{
    return 0;
}

std::atomic<int> counted { 0 };

int count (Display*, XErrorEvent*)
{
    ++counted;
    return 0;
}
} // namespace

void ignoreXErrors()
{
    XSetErrorHandler (ignore);
}

XErrorCount::XErrorCount() : previous (reinterpret_cast<AnyFunction> (XSetErrorHandler (count)))
{
    counted = 0;
}

XErrorCount::~XErrorCount()
{
    XSetErrorHandler (reinterpret_cast<XErrorHandler> (previous));
}

int XErrorCount::errors() const noexcept
{
    return counted.load();
}

int XErrorCount::takeErrors() noexcept
{
    return counted.exchange (0);
}

bool XErrorCount::isTheProcesssHandler() const
{
    const auto current = XSetErrorHandler (count);
    if (current != count)
        XSetErrorHandler (current);
    return current == count;
}

} // namespace zr4172::environment
