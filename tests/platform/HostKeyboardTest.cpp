// Strovia ZR4172 — the keyboard borrowed from a host window and given back, with the host's
// windows going away meanwhile.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/HostKeyboard.h"
#include "MessagePump.h"
#include "XErrorTrap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <X11/Xlib.h>

using zr4172::test::pumpFor;

namespace
{
::Window focusOf (Display* display)
{
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus (display, &focus, &revert);
    return focus;
}

/** Where the focus is once it has come to `expected`, or after a second without: the plug-in
    asks for the focus on a connection of its own, which the X server may serve after the
    host's next question. The message loop is not run meanwhile, so that no request of the
    framework's own comes in between. */
::Window focusOnceAt (Display* display, ::Window expected)
{
    auto focus = focusOf (display);
    for (int wait = 0; wait < 100 && focus != expected; ++wait)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
        focus = focusOf (display);
    }
    return focus;
}

/** A host of its own connection: a top-level window with two text fields, the first of which
    has the keyboard, and a plug-in window embedded in the top level. */
struct FakeHost
{
    FakeHost()
    {
        if (display == nullptr)
            return;
        top = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 400, 500, 0, 0, 0);
        field = XCreateSimpleWindow (display, top, 340, 10, 50, 20, 0, 0, 0);
        otherField = XCreateSimpleWindow (display, top, 340, 40, 50, 20, 0, 0, 0);
        XMapWindow (display, top);
        XMapWindow (display, field);
        XMapWindow (display, otherField);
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

    void giveFieldTheKeyboard() { giveTheKeyboardTo (field); }

    void giveTheKeyboardTo (::Window window)
    {
        XSetInputFocus (display, window, RevertToParent, CurrentTime);
        XSync (display, False);
    }

    Display* const display = XOpenDisplay (nullptr);
    ::Window top = 0, field = 0, otherField = 0;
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
    zr4172::environment::XErrorCount errorsSeenByTheHost;

    zr4172::hostKeyboard::take (host.plugin);
    pumpFor (100);
    EXPECT_NE (focusOf (host.display), host.field) << "the overlay has the keyboard";
    zr4172::hostKeyboard::giveBack (host.plugin);
    EXPECT_EQ (focusOnceAt (host.display, host.field), host.field) << "back to the window that had it";

    zr4172::hostKeyboard::take (host.plugin);
    pumpFor (100); // open a while, as an overlay is: the framework has asked for the focus
    XDestroyWindow (host.display, host.field);
    XSync (host.display, False);
    zr4172::hostKeyboard::giveBack (host.plugin);
    EXPECT_EQ (focusOnceAt (host.display, host.top), host.top) << "its window gone: the host's top level";

    host.giveFieldTheKeyboard(); // an error on the host's own connection, its own business
    EXPECT_EQ (errorsSeenByTheHost.takeErrors(), 1);

    zr4172::hostKeyboard::take (host.plugin);
    XDestroyWindow (host.display, host.top);
    XSync (host.display, False);
    zr4172::hostKeyboard::giveBack (host.plugin);
    zr4172::hostKeyboard::take (host.plugin);
    zr4172::hostKeyboard::giveBack (host.plugin);
    pumpFor (200);
    EXPECT_EQ (errorsSeenByTheHost.errors(), 0) << "errors of our requests reached the host's handler";

    EXPECT_TRUE (errorsSeenByTheHost.isTheProcesssHandler()) << "the process's handler was left as it was";
}

// One overlay after another in the same window, the host's keyboard moved in between: each
// gives the keyboard back to the host window that had it when that overlay opened.
TEST (HostKeyboard, EachOverlayGivesTheKeyboardBackWhereItFoundIt)
{
    FakeHost host;
    ASSERT_NE (host.display, nullptr) << "needs a display";
    for (const auto field : { host.field, host.otherField, host.field })
    {
        const auto which = field == host.field ? "the first field" : "the second field";
        host.giveTheKeyboardTo (field);
        zr4172::hostKeyboard::take (host.plugin);
        pumpFor (100);
        EXPECT_NE (focusOf (host.display), field) << "the overlay opened over " << which << " has the keyboard";
        zr4172::hostKeyboard::giveBack (host.plugin);
        EXPECT_EQ (focusOnceAt (host.display, field), field) << "back to " << which;
    }
}
