// Strovia ZR4172 — a D-Bus session bus of a host test's own.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SessionBus.h"

#include "HostStage.h"

// Last: Xlib's macros clash with the framework's names.
#include "ScreenDriver.h"

#include <cstdlib>

namespace hosts
{

namespace
{
// The session bus's address goes in this variable for programs started while the bus lives; the
// constructor sets it only once the daemon has started, and the destructor puts back what was
// there before.
constexpr const char* addressVariable = "DBUS_SESSION_BUS_ADDRESS";
constexpr const char* qtVariable = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";

// Puts a variable back as the constructor found it: set to the saved value if it existed, even
// when that value was empty, and removed if it did not exist.
void setOrUnset (const char* name, bool wasSet, const juce::String& value)
{
    if (wasSet)
        ::setenv (name, value.toRawUTF8(), 1);
    else
        ::unsetenv (name);
}
} // namespace

// The had flags come from getenv because getEnvironmentVariable gives the same {} for an unset
// variable and an empty one.
SessionBus::SessionBus()
    : previousAddress (juce::SystemStats::getEnvironmentVariable (addressVariable, {})),
      previousQtSetting (juce::SystemStats::getEnvironmentVariable (qtVariable, {})),
      hadAddress (std::getenv (addressVariable) != nullptr), hadQtSetting (std::getenv (qtVariable) != nullptr)
{
    const auto path = socket.getFile().getFullPathName();
    const auto address = "unix:path=" + path;
    // If the daemon cannot start, the constructor returns here: ready stays false and neither
    // variable is touched.
    if (! daemon.start ({ "dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address },
                        logFile ("dbus-daemon")))
        return;
    // ready records whether the socket file appeared within the wait; the variables below are set
    // even when it did not.
    ready = screen::waitUntil ([&] { return socket.getFile().exists(); }, 10000, 50);
    ::setenv (addressVariable, address.toRawUTF8(), 1);
    ::setenv (qtVariable, "1", 1);
}

SessionBus::~SessionBus()
{
    // The daemon stops first, while the variables still name its bus.
    daemon.stop();
    setOrUnset (addressVariable, hadAddress, previousAddress);
    setOrUnset (qtVariable, hadQtSetting, previousQtSetting);
}

} // namespace hosts
