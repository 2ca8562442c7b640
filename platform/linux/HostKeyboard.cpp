// Strovia ZR4172 — borrowing the keyboard from the host while an overlay is open, on X11.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/HostKeyboard.h"
#include "platform/linux/X11Windows.h"

#include <map>
#include <utility>

// Xlib's per-connection hook for errors (Xlibint.h, which is not for including beside other
// code); the last argument is the error as it came from the wire, not read here.
using WireToErrorHook = Bool (*) (Display*, XErrorEvent*, void*);
extern "C" WireToErrorHook XESetWireToError (Display*, int, WireToErrorHook);

namespace zr4172::hostKeyboard
{

namespace
{
using x11::parentOf;

/** Our own connection, opened when first needed and kept until the framework shuts down:
        the framework's is private to it, and the focus is the server's, whichever client
        asks. Its errors are caught on the connection itself, before any process-wide handler
        sees them: a window remembered a moment ago may be gone, the default handler of GTK
        hosts ends the process on any error, and a process-wide handler swapped in and out
        here could cross the toolkits' own swaps. It also remembers, per window of ours, where
        the focus was before an overlay took it (0 when it was nowhere). */
class Connection : private juce::DeletedAtShutdown
{
public:
    Connection() : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;
        for (int code = 1; code < 256; ++code)
            XESetWireToError (display, code, &dropError);
    }
    ~Connection() override
    {
        if (display != nullptr)
            XCloseDisplay (display);
        clearSingletonInstance();
    }

    /** True when a request since the last call (or forgetErrors()) failed. */
    bool failed()
    {
        XSync (display, False);
        return std::exchange (errorSeen, false);
    }

    /** Drops what earlier requests raised (about a window gone since, say): it is no answer to
        the requests that follow. */
    void forgetErrors() { failed(); }

    Display* const display;
    std::map<::Window, ::Window> rememberedFocus;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Connection)

private:
    static Bool dropError (Display* d, XErrorEvent*, void*)
    {
        if (auto* connection = getInstanceWithoutCreating(); connection != nullptr && connection->display == d)
            connection->errorSeen = true;
        return False;
    }

    bool errorSeen = false;

    JUCE_DECLARE_NON_COPYABLE (Connection)
};

::Window windowOf (juce::Component& inside)
{
    auto* peer = inside.getPeer();
    return peer != nullptr
        ? static_cast<::Window> (reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle()))
        : 0;
}

bool isWithin (Display* display, ::Window ancestor, ::Window window)
{
    for (auto w = window; w != 0; w = parentOf (display, w))
        if (w == ancestor)
            return true;
    return false;
}

/** True for a top-level window that the window manager looks after. */
bool isManaged (Display* display, ::Window window)
{
    return x11::hasProperty (display, window, "WM_STATE");
}

/** The host's top-level window that ours is embedded in: the nearest ancestor the window
        manager looks after, or the outermost one where no manager runs; 0 when our window is
        a top-level window itself (the standalone app). */
::Window hostTopLevel (Display* display, ::Window ours)
{
    ::Window outermost = 0;
    for (auto w = parentOf (display, ours); w != 0; w = parentOf (display, w))
    {
        if (isManaged (display, w))
            return w;
        outermost = w;
    }
    // Under a window manager an unmanaged outermost ancestor is only the frame it drew
    // around our own top-level window.
    return isManaged (display, ours) ? 0 : outermost;
}

bool isNowhere (Display* display, ::Window focus)
{
    return focus == None || focus == PointerRoot || focus == DefaultRootWindow (display);
}

bool anotherOverlayIsModal (juce::Component& inside)
{
    auto* top = inside.getTopLevelComponent();
    for (int i = juce::Component::getNumCurrentlyModalComponents(); --i >= 0;)
        if (auto* modal = juce::Component::getCurrentlyModalComponent (i);
            modal != nullptr && modal->getTopLevelComponent() == top)
            return true;
    return false;
}
} // namespace

JUCE_IMPLEMENT_SINGLETON (Connection)

void take (juce::Component& inside)
{
    const auto ours = windowOf (inside);
    if (ours == 0)
        return;
    auto& connection = *Connection::getInstance();
    if (connection.display == nullptr)
        return;

    const bool embedded = hostTopLevel (connection.display, ours) != 0;
    if (embedded)
    {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus (connection.display, &focus, &revert);
        if (isNowhere (connection.display, focus))
            connection.rememberedFocus.emplace (ours, 0);
        else if (! isWithin (connection.display, ours, focus))
            connection.rememberedFocus.emplace (ours, focus);
    }

    // The framework's own request first, so that it knows its window is the active one (it
    // closes menus otherwise).
    if (auto* peer = inside.getPeer())
        peer->grabFocus();

    // Then ours, always: a click into the window makes the window manager hand the focus to
    // the host's top-level window, stamped with the click's time, possibly after the
    // framework found its window still focused and asked for nothing. A request at the
    // server's current time outranks that one whichever arrives first.
    if (embedded)
    {
        XSetInputFocus (connection.display, ours, RevertToParent, CurrentTime);
        XFlush (connection.display); // the connection stays open: nothing else sends it
    }
}

void giveBack (juce::Component& inside)
{
    const auto ours = windowOf (inside);
    auto* connectionIfAny = Connection::getInstanceWithoutCreating();
    if (ours == 0 || connectionIfAny == nullptr || connectionIfAny->display == nullptr)
        return;
    auto& connection = *connectionIfAny;
    auto& remembered = connection.rememberedFocus;
    const auto entry = remembered.find (ours);
    if (entry == remembered.end() || anotherOverlayIsModal (inside))
        return;

    const auto previous = entry->second;
    remembered.erase (entry);
    connection.forgetErrors();

    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus (connection.display, &focus, &revert);
    if (! isNowhere (connection.display, focus) && ! isWithin (connection.display, ours, focus))
        return;

    // Back to where the host had it, when that was one of its windows (a menu of ours that
    // had the focus in between is gone by now), else to the host's top-level window.
    const auto top = hostTopLevel (connection.display, ours);
    if (top == 0)
        return;
    if (previous != 0 && previous != top && isWithin (connection.display, top, previous) && ! connection.failed())
    {
        XSetInputFocus (connection.display, previous, RevertToParent, CurrentTime);
        if (! connection.failed())
            return;
    }
    XSetInputFocus (connection.display, top, RevertToParent, CurrentTime);
    XFlush (connection.display);
}

} // namespace zr4172::hostKeyboard
