// Strovia ZR4172 — a steady tick on the message thread that wakes no thread of its own.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/Ticker.h"

#if JUCE_LINUX || JUCE_BSD
 #include <sys/timerfd.h>
 #include <unistd.h>
 #include <cstdint>
#endif

namespace zr4172
{

/** What the event loop's callback holds on to: the loop keeps a copy of a callback while it
    dispatches a round, so a callback may still run once after its Ticker has gone. */
struct Ticker::Shared
{
    std::function<void()> onTick;
    bool alive = true;
    int fd = -1;
};

struct Ticker::TimerTicks : juce::Timer
{
    explicit TimerTicks (std::function<void()> f) : onTick (std::move (f)) {}
    ~TimerTicks() override { stopTimer(); }
    void timerCallback() override { onTick(); }
    std::function<void()> onTick;
};

Ticker::Ticker (int intervalMilliseconds, std::function<void()> onTick)
    : shared (std::make_shared<Shared>())
{
    shared->onTick = std::move (onTick);

   #if JUCE_LINUX || JUCE_BSD
    shared->fd = timerfd_create (CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (shared->fd >= 0)
    {
        const timespec interval { intervalMilliseconds / 1000, static_cast<long> (intervalMilliseconds % 1000) * 1000000L };
        const itimerspec every { interval, interval };
        if (timerfd_settime (shared->fd, 0, &every, nullptr) == 0)
        {
            juce::LinuxEventLoop::registerFdCallback (shared->fd, [state = shared] (int fd)
            {
                // Ticks missed while the loop was busy (or the host idled slowly) are one tick.
                std::uint64_t expirations = 0;
                while (::read (fd, &expirations, sizeof (expirations)) > 0)
                {
                }
                if (state->alive)
                    state->onTick();
            });
            return;
        }
        ::close (shared->fd);
        shared->fd = -1;
    }
   #endif

    timerTicks = std::make_unique<TimerTicks> (shared->onTick);
    timerTicks->startTimer (intervalMilliseconds);
}

Ticker::~Ticker()
{
    shared->alive = false;
   #if JUCE_LINUX || JUCE_BSD
    if (shared->fd >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback (shared->fd);
        ::close (shared->fd);
    }
   #endif
}

bool Ticker::ridesTheEventLoop() const noexcept
{
    return timerTicks == nullptr;
}

} // namespace zr4172
