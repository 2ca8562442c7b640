// Strovia ZR4172 — what each platform's own files give the platform folder's shared code.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Implemented once per platform: platform/linux for Linux, platform/portable where the
// framework's own means are all there is. platform/CMakeLists.txt picks one set.

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace zr4172::native
{

/** Starts ticks on the message thread from the event loop itself, every interval, calling
    onTick until stopLoopTicks. Returns a handle for stopLoopTicks, or -1 where the event loop
    offers no such thing (the caller falls back to a juce::Timer). */
int startLoopTicks (int intervalMilliseconds, std::function<void()> onTick);
void stopLoopTicks (int handle);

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
