// Strovia ZR4172 — how this system hands a file or a web address to the desktop: each system's
// own half of the DesktopOpener (platform/DesktopOpener.h).
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Implemented once per system, in platform/<system>/SystemOpener.cpp: linux/ with "xdg-open",
// portable/ with the framework's own call. platform/CMakeLists.txt picks one. Only the
// platform folder's own files include it.

#include <juce_core/juce_core.h>

#include <memory>

namespace zr4172::native
{

/** How the desktop was asked to open a file or a web address. */
struct OpenerStart
{
    /** False when no opener exists or it could not be started. */
    bool started = false;
    /** The opener's process where its exit status tells a failure; empty where the platform
        opened it by itself and nothing is left to watch. */
    std::unique_ptr<juce::ChildProcess> process;
};

OpenerStart startDesktopOpener (const juce::String& target);

} // namespace zr4172::native
