// Strovia ZR4172 — a D-Bus session bus of a host test's own, on which the hosts it starts
// describe their widgets to the accessibility service.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Program.h"

namespace hosts
{

/** A session bus for as long as this lives, named in DBUS_SESSION_BUS_ADDRESS for the programs
    started meanwhile, with QT_LINUX_ACCESSIBILITY_ALWAYS_ON set so that Qt programs describe
    their widgets without a screen reader asking first (GTK ones do so by themselves). The
    accessibility service (at-spi-bus-launcher, at-spi2-registryd) is started by the bus on
    the first program's request and ends with it. Nothing of the desktop the tests run on, nor
    of another test, sees or is seen on it. */
class SessionBus
{
public:
    SessionBus();
    ~SessionBus();
    SessionBus (const SessionBus&) = delete;
    SessionBus& operator= (const SessionBus&) = delete;

    /** True once the bus takes connections. */
    bool ready = false;

private:
    juce::TemporaryFile socket;
    Program daemon;
    juce::String previousAddress, previousQtSetting;
    bool hadAddress = false, hadQtSetting = false;
};

} // namespace hosts
