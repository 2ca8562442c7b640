// Strovia ZR4172 — the frame a film-strip control shows for its value.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/FilmStrip.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// One row of the frame table: the value shown, the range it lies in, the strip's frame count,
// whether frame 0 sits at the minimum (ascending) or at the maximum, and the frame expected.
struct FrameCase
{
    const char* what;
    double value;
    double minimum;
    double maximum;
    int frames;
    bool ascending;
    int expected;
};

// The rows pin down the rounding. A value shows the frame of its step rounded up, so even the
// smallest double above a step moves on, as 0.0101 over 0..1 with 101 frames is 1.01 steps and
// shows frame 2. A value that is a float's rounding away from step 74 still shows 74, while four
// float epsilons above shows 75. Out-of-range values clamp to the ends. Descending counts from the
// maximum: 0.99 with 3 frames is 0.02 steps from the top and shows frame 1. Zero or one frame, an
// empty range and NaN all give frame 0.
const FrameCase frameCases[] = {
    { "minimum", 0.0, 0.0, 1.0, 101, true, 0 },
    { "just above the minimum", 0.004, 0.0, 1.0, 101, true, 1 },
    { "smallest value above 0", std::numeric_limits<double>::denorm_min(), 0.0, 1.0, 101, true, 1 },
    { "first step", 0.01, 0.0, 1.0, 101, true, 1 },
    { "just past the first step", 0.0101, 0.0, 1.0, 101, true, 2 },
    { "a step come back from the host's float", static_cast<double> (0.74f), 0.0, 1.0, 101, true, 74 },
    { "a float's step above a step", 0.74 + 0.74 * std::numeric_limits<float>::epsilon() * 4, 0.0, 1.0, 101, true, 75 },
    { "quarter", 0.25, 0.0, 1.0, 101, true, 25 },
    { "midpoint", 0.5, 0.0, 1.0, 101, true, 50 },
    { "three quarters", 0.75, 0.0, 1.0, 101, true, 75 },
    { "just below the maximum", 0.999, 0.0, 1.0, 101, true, 100 },
    { "maximum", 1.0, 0.0, 1.0, 101, true, 100 },
    { "midpoint of a shifted range", 3.0, 2.0, 4.0, 101, true, 50 },
    { "below the range", -0.5, 0.0, 1.0, 101, true, 0 },
    { "above the range", 1.5, 0.0, 1.0, 101, true, 100 },
    { "lever up", 0.0, 0.0, 1.0, 3, true, 0 },
    { "lever middle", 0.5, 0.0, 1.0, 3, true, 1 },
    { "lever down", 1.0, 0.0, 1.0, 3, true, 2 },
    { "descending minimum", 0.0, 0.0, 1.0, 3, false, 2 },
    { "descending maximum", 1.0, 0.0, 1.0, 3, false, 0 },
    { "descending just below the maximum", 0.99, 0.0, 1.0, 3, false, 1 },
    { "single frame", 0.7, 0.0, 1.0, 1, true, 0 },
    { "no frames", 0.7, 0.0, 1.0, 0, true, 0 },
    { "empty range", 0.5, 0.5, 0.5, 101, true, 0 },
    { "not a number", std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0, 101, true, 0 },
};
} // namespace

// Each expectation carries the row's label, so a failure names its case.
TEST (FilmStripFrame, RoundsUpWithinTheStrip)
{
    for (const auto& c : frameCases)
        EXPECT_EQ (zr4172::filmStripFrame (c.value, c.minimum, c.maximum, c.frames, c.ascending), c.expected) << c.what;
}

// Called without the direction, so the default direction is used. step / 100.0 lies exactly on
// step `step`, and the test checks that rounding up never pushes any of the 101 settings onto its
// neighbour's frame.
TEST (FilmStripFrame, EveryStepOfA101FrameKnobHasItsOwnFrame)
{
    for (int step = 0; step <= 100; ++step)
        EXPECT_EQ (zr4172::filmStripFrame (step / 100.0, 0.0, 1.0, 101), step) << step;
}
