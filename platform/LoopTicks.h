// Strovia ZR4172 — ticks on the message thread from the event loop itself: each system's own
// half of the Ticker (platform/Ticker.h).
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Implemented once per system, in platform/<system>/LoopTicks.cpp: linux/ with a timer
// descriptor the framework's event loop watches, portable/ where the loop takes no descriptors.
// platform/CMakeLists.txt picks one. Only the platform folder's own files include it.

#include <functional>

namespace zr4172::native
{

/** Starts ticks on the message thread from the event loop itself, every interval, calling
    onTick until stopLoopTicks. Returns a handle for stopLoopTicks, or -1 where the event loop
    offers no such thing (the caller falls back to a juce::Timer). */
int startLoopTicks (int intervalMilliseconds, std::function<void()> onTick);
void stopLoopTicks (int handle);

} // namespace zr4172::native
