// Strovia ZR4172 — the process's X error handler for tests and tools: errors ignored, or counted.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace zr4172::environment
{

/** From now on an X protocol error reaching the process's handler is ignored. Xlib's default
    handler ends the program on any error, and one is harmless where a program reads windows
    that may go at any moment (another program's, or its own being closed); the framework puts
    a forgiving handler in place only in standalone apps. Called at the start of main. */
void ignoreXErrors();

/** Counts the X errors that reach the process's handler while it lives: the handler in place
    before it is put back at the end. Any thread may raise the errors it counts. For tests that
    check which errors a host's handler would see. */
class XErrorCount
{
public:
    XErrorCount();
    ~XErrorCount();
    XErrorCount (const XErrorCount&) = delete;
    XErrorCount& operator= (const XErrorCount&) = delete;

    /** The errors counted so far. */
    int errors() const noexcept;
    /** The errors counted so far, counting again from 0. */
    int takeErrors() noexcept;
    /** True while this is still the process's handler: nobody has swapped it meanwhile. */
    bool isTheProcesssHandler() const;

private:
    /** Xlib's handler type, kept out of this header (Xlib's macros clash with other code). */
    using AnyFunction = void (*)();
    AnyFunction previous = nullptr;
};

} // namespace zr4172::environment
