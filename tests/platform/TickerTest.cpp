// Strovia ZR4172 — the window's poll clock: ticks on the message thread, none after it has gone.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessagePump.h"
#include "platform/Ticker.h"

#include <gtest/gtest.h>

using zr4172::Ticker;
using zr4172::test::pumpUntil;

TEST (Ticker, TicksOnTheMessageThreadFromTheEventLoopAndStopsWhenGone)
{
    int ticks = 0;
    bool onMessageThread = true;
    auto ticker = std::make_unique<Ticker> (20,
                                            [&]
                                            {
                                                onMessageThread = onMessageThread
                                                    && juce::MessageManager::getInstance()->isThisTheMessageThread();
                                                ++ticks;
                                            });
    EXPECT_TRUE (ticker->ridesTheEventLoop()) << "on Linux the ticks need no timer thread";
    ASSERT_TRUE (pumpUntil ([&] { return ticks >= 3; }, 3000));
    EXPECT_TRUE (onMessageThread);

    ticker.reset();
    const int atReset = ticks;
    pumpUntil ([] { return false; }, 100);
    EXPECT_EQ (ticks, atReset);
}

TEST (Ticker, OneDeletedByAnEarlierCallbackOfTheSameRoundDoesNotTick)
{
    // The event loop gathers the callbacks of every ready descriptor, in the order of their
    // numbers, before it calls them: the first ticker's descriptor (made first, the lower
    // number) deletes the second ticker in a round where both are ready.
    std::unique_ptr<Ticker> second;
    bool deleted = false;
    Ticker first (10,
                  [&]
                  {
                      if (std::exchange (deleted, true))
                          return;
                      second.reset();
                  });
    int secondTicks = 0;
    second = std::make_unique<Ticker> (10, [&] { ++secondTicks; });
    juce::Thread::sleep (30); // both ready before the loop first looks

    ASSERT_TRUE (pumpUntil ([&] { return deleted; }, 3000));
    pumpUntil ([] { return false; }, 100);
    EXPECT_EQ (secondTicks, 0);
}
