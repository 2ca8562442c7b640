// Strovia ZR4172 — no event-loop ticks where the framework's loop takes no descriptors: the
// Ticker uses a juce::Timer.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/LoopTicks.h"

namespace zr4172::native
{

int startLoopTicks (int, std::function<void()>)
{
    return -1;
}

void stopLoopTicks (int) {}

} // namespace zr4172::native
