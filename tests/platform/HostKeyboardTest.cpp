// Strovia ZR4172 — the keyboard borrowed from a host window and given back, with the host's
// windows going away meanwhile.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/HostKeyboard.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>

#include <X11/Xlib.h>

using zr4172::test::pumpFor;

namespace
{
std::atomic<int> errorsSeenByTheHost { 0 };

int countXErrors (Display*, XErrorEvent*)
{
    ++errorsSeenByTheHost;
    return 0;
}

::Window focusOf (Display* display)
{
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus (display, &focus, &revert);
    return focus;
}

/** A host of its own connection: a top-level window with a text field that has the
    keyboard, and a plug-in window embedded in the top level. */
struct FakeHost
{
    FakeHost()
    {
        if (display == nullptr)
            return;
        top = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 400, 500, 0, 0, 0);
        field = XCreateSimpleWindow (display, top, 340, 10, 50, 20, 0, 0, 0);
        XMapWindow (display, top);
        XMapWindow (display, field);
        XSync (display, False);
        plugin.setBounds (0, 0, 325, 454);
        plugin.addToDesktop (0, reinterpret_cast<void*> (top));
        plugin.setVisible (true);
        pumpFor (200);
        giveFieldTheKeyboard();
    }

    ~FakeHost()
    {
        plugin.removeFromDesktop();
        if (display != nullptr)
            XCloseDisplay (display);
    }

    void giveFieldTheKeyboard()
    {
        XSetInputFocus (display, field, RevertToParent, CurrentTime);
        XSync (display, False);
    }

    Display* const display = XOpenDisplay (nullptr);
    ::Window top = 0, field = 0;
    juce::Component plugin;
};
} // namespace

// The keyboard goes back to the host window that had it, or to the host's top level when
// that one is gone. Requests about windows the host destroyed meanwhile (ours with them)
// raise no error in the host's handler, and the process's handler is never swapped.
TEST (HostKeyboard, GivesTheKeyboardBackAndRaisesNoErrorForWindowsGoneMeanwhile)
{
    FakeHost host;
    ASSERT_NE (host.display, nullptr) << "needs a display";
    const auto previous = XSetErrorHandler (countXErrors);
    errorsSeenByTheHost = 0;

    zr4172::hostKeyboard::take (host.plugin);
    pumpFor (100);
    EXPECT_NE (focusOf (host.display), host.field) << "the overlay has the keyboard";
    zr4172::hostKeyboard::giveBack (host.plugin);
    EXPECT_EQ (focusOf (host.display), host.field) << "back to the window that had it";

    zr4172::hostKeyboard::take (host.plugin);
    XDestroyWindow (host.display, host.field);
    XSync (host.display, False);
    zr4172::hostKeyboard::giveBack (host.plugin);
    EXPECT_EQ (focusOf (host.display), host.top) << "its window gone: the host's top level";

    host.giveFieldTheKeyboard(); // an error on the host's own connection, its own business
    EXPECT_EQ (errorsSeenByTheHost.exchange (0), 1);

    zr4172::hostKeyboard::take (host.plugin);
    XDestroyWindow (host.display, host.top);
    XSync (host.display, False);
    zr4172::hostKeyboard::giveBack (host.plugin);
    zr4172::hostKeyboard::take (host.plugin);
    zr4172::hostKeyboard::giveBack (host.plugin);
    pumpFor (200);
    EXPECT_EQ (errorsSeenByTheHost.load(), 0) << "errors of our requests reached the host's handler";

    EXPECT_EQ (XSetErrorHandler (previous), &countXErrors) << "the process's handler was left as it was";
}
