// Strovia ZR4172 — a steady tick on the message thread that wakes no thread of its own.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Ticker.h"
#include "platform/LoopTicks.h"

namespace zr4172
{

/** What the event loop's callback holds on to: the loop keeps a copy of a callback while it
    dispatches a round, so a callback may still run once after its Ticker has gone. */
struct Ticker::Shared
{
    std::function<void()> onTick;
    bool alive = true;
};

struct Ticker::TimerTicks : juce::Timer
{
    explicit TimerTicks (std::function<void()> f) : onTick (std::move (f)) {}
    ~TimerTicks() override { stopTimer(); }
    void timerCallback() override { onTick(); }
    std::function<void()> onTick;
};

Ticker::Ticker (int intervalMilliseconds, std::function<void()> onTick) : shared (std::make_shared<Shared>())
{
    shared->onTick = std::move (onTick);
    loopHandle = native::startLoopTicks (intervalMilliseconds,
                                         [state = shared]
                                         {
                                             if (state->alive)
                                                 state->onTick();
                                         });
    if (loopHandle >= 0)
        return;

    timerTicks = std::make_unique<TimerTicks> (shared->onTick);
    timerTicks->startTimer (intervalMilliseconds);
}

Ticker::~Ticker()
{
    shared->alive = false;
    if (loopHandle >= 0)
        native::stopLoopTicks (loopHandle);
}

bool Ticker::ridesTheEventLoop() const noexcept
{
    return timerTicks == nullptr;
}

} // namespace zr4172
