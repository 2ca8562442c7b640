// Strovia ZR4172 — a steady tick on the message thread that wakes no thread of its own.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace zr4172
{

/** Calls a function on the message thread every interval, from construction to destruction.

    On Linux the ticks come from a timer descriptor that the framework's event loop watches
    with its other descriptors: no timer thread wakes up and posts a message for each tick (a
    round of the framework's timer thread costs several thread wake-ups), and where the host
    drives the event loop (LV2 and VST2 hosts call the window's idle function at their own
    rate) a tick rides the host's own wake-up and costs none, at the lower of the two rates.
    Elsewhere, or when no descriptor can be had, a juce::Timer ticks instead.

    Message thread only. */
class Ticker
{
public:
    Ticker (int intervalMilliseconds, std::function<void()> onTick);
    ~Ticker();

    /** True when the ticks come from the event loop's descriptor, not from a juce::Timer. */
    bool ridesTheEventLoop() const noexcept;

private:
    struct Shared;
    struct TimerTicks;

    std::shared_ptr<Shared> shared;
    int loopHandle = -1;
    std::unique_ptr<TimerTicks> timerTicks;

    JUCE_DECLARE_NON_COPYABLE (Ticker)
};

} // namespace zr4172
