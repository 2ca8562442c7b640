// Strovia ZR4172 — running the message loop in the tests: until something holds, until what
// was posted has arrived, or for a stretch of time where time itself is what is tested.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace zr4172::test
{

/** Runs the message loop until done() holds or the time is up; returns done(). For what the
    framework delivers asynchronously (clicks, modal callbacks, folder listings, timers). */
inline bool pumpUntil (const std::function<bool()>& done, int timeoutMilliseconds = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMilliseconds);
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    return true;
}

/** Delivers every message posted before the call (a click or key triggered from code, a
    command message), and those they post in turn when called once per step: the queue is
    first in, first out, so a marker posted now arrives after them. True when the marker
    arrived within the time. */
inline bool deliverPostedMessages (int timeoutMilliseconds = 3000)
{
    auto arrived = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([arrived] { *arrived = true; });
    return pumpUntil ([arrived] { return *arrived; }, timeoutMilliseconds);
}

/** Runs the message loop for a stretch of time: only where the passing of time is itself what
    a test needs (a check that something stays so across several of a timer's periods, a
    window's polls while it is open). */
inline void pumpFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

} // namespace zr4172::test
