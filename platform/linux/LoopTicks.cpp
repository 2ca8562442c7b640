// Strovia ZR4172 — ticks from a timer descriptor that the framework's event loop watches.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/LoopTicks.h"

#include <juce_events/juce_events.h>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

namespace zr4172::native
{

int startLoopTicks (int intervalMilliseconds, std::function<void()> onTick)
{
    const int fd = timerfd_create (CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        return -1;

    const timespec interval { intervalMilliseconds / 1000, static_cast<long> (intervalMilliseconds % 1000) * 1000000L };
    const itimerspec every { interval, interval };
    if (timerfd_settime (fd, 0, &every, nullptr) != 0)
    {
        ::close (fd);
        return -1;
    }

    juce::LinuxEventLoop::registerFdCallback (fd,
                                              [tick = std::move (onTick)] (int descriptor)
                                              {
                                                  // Ticks missed while the loop was busy (or the host idled slowly) are one tick.
                                                  std::uint64_t expirations = 0;
                                                  while (::read (descriptor, &expirations, sizeof (expirations)) > 0)
                                                  {
                                                  }
                                                  tick();
                                              });
    return fd;
}

void stopLoopTicks (int handle)
{
    juce::LinuxEventLoop::unregisterFdCallback (handle);
    ::close (handle);
}

} // namespace zr4172::native
