// Strovia ZR4172 — the sweep LFO: its tables, its ticks, its rate glides and the rate laws.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ModelProbe.h"
#include "dsp/WavetableOsc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zr4172
{
namespace
{
// The tests below index entries 0 to 1023, divide positions by 1024.0 and shift by 512, so they
// assume this size is 1024.
constexpr int tableSize = WavetableTriangleOsc::tableSize;

/** The bent triangle in double precision, straight from its definition. */
double bentTriangle (double shapeK, double position)
{
    // The plain triangle rises from 0 to 1 over the first half of the cycle and falls back to 0.
    // For example, position 0.125 gives 0.25 and position 0.75 gives 0.5.
    const double tri = position < 0.5 ? 2.0 * position : 1.0 - (position - 0.5) * 2.0;
    // The log bend is normalised so that tri 0 maps to exactly −1 and tri 1 maps to +1. Worked
    // case with shapeK 4.445 at position 0.125: log(2.111) / log(5.445) ≈ 0.441, and ×2 − 1 gives
    // ≈ −0.118, which is the Strong row's entry128.
    return std::log (1.0 + shapeK * tri) / std::log (1.0 + shapeK) * 2.0 - 1.0;
}

/** An oscillator prepared at 44.1 kHz and running at exactly one table entry per sample. */
template <class Osc>
Osc oneEntryPerSample()
{
    Osc osc;
    osc.setSampleRate (44100.0f);
    // The increment is frequency × 1024 / sampleRate, as the rate test checks. So 44100/1024 Hz at
    // 44.1 kHz gives exactly one entry per sample, and tick n reads entry n mod 1024.
    osc.setFrequency (44100.0f / 1024.0f);
    osc.update();
    // Skipping the glide makes the very first tick run at the full rate.
    osc.jumpToTargetRate();
    return osc;
}

// One row per table shape. It holds the shape constant, the expected values at entries 128 and
// 256, and a name that becomes the test-name suffix.
struct TableCase
{
    const char* name;
    double shapeK;
    float entry128;
    float entry256;
};

class LfoTableTest : public ::testing::TestWithParam<TableCase>
{
protected:
    // The function-local statics are built once and shared by every case. The Strong row (4.445)
    // is above 2.0 and the Gentle row (≈1.23) is below it, so each row gets its own table.
    static const WavetableTriangleOsc& oscFor (const TableCase& c)
    {
        static const WavetableMXRPhaserTriOsc strong;
        static const WavetableMXRPhaserTriOsc90 gentle;
        return c.shapeK > 2.0 ? static_cast<const WavetableTriangleOsc&> (strong) : gentle;
    }
};

TEST_P (LfoTableTest, TablesHoldTheBentTriangleAndItsHalfCycleShift)
{
    const auto& c = GetParam();
    const auto& osc = oscFor (c);

    // Each entry must be within 2e-6 of the double-precision formula. Table2 must equal table1 bit
    // for bit when rotated by half the table, with the modulo wrapping the index (entry 600 reads
    // entry 88).
    for (int i = 0; i < tableSize; ++i)
    {
        const double position = i / 1024.0;
        EXPECT_NEAR (ModelProbe::table1 (osc, i), bentTriangle (c.shapeK, position), 2.0e-6) << "table1 entry " << i;
        EXPECT_EQ (ModelProbe::table2 (osc, i), ModelProbe::table1 (osc, (i + 512) % tableSize))
            << "table2 entry " << i;
    }

    // Entry 0 is position 0, where log(1) is 0, so the value is exactly −1 and needs no tolerance.
    EXPECT_EQ (ModelProbe::table1 (osc, 0), -1.0f);
    EXPECT_NEAR (ModelProbe::table1 (osc, 512), 1.0f, 1.0e-6);
    EXPECT_NEAR (ModelProbe::table1 (osc, 128), c.entry128, 1.0e-3);
    EXPECT_NEAR (ModelProbe::table1 (osc, 256), c.entry256, 1.0e-3);
}

INSTANTIATE_TEST_SUITE_P (BothShapes, LfoTableTest,
                          ::testing::Values (TableCase { "Strong", 4.445, -0.118f, 0.381f },
                                             TableCase { "Gentle", 1.2313356, -0.331f, 0.195f }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (LfoTick, ReadsBeforeAdvancingAndSecondTableLagsHalfACycle)
{
    auto osc = oneEntryPerSample<WavetableMXRPhaserTriOsc>();
    std::vector<float> first (2048), second (2048);
    for (size_t i = 0; i < first.size(); ++i)
        osc.tickStereo (first[i], second[i]);

    // A tick reads before it advances. So the first tick gives table1 entry 0 and table2 entry 0,
    // and table2 entry 0 equals table1 entry 512.
    EXPECT_EQ (first[0], -1.0f);
    EXPECT_NEAR (second[0], 1.0f, 1.0e-6);
    EXPECT_NEAR (first[512], 1.0f, 1.0e-6); // the 513th tick reads entry 512
    EXPECT_EQ (second[512], -1.0f);

    // The second output is the first delayed by 512 ticks, half a cycle at one entry per tick.
    for (size_t i = 0; i + 512 < first.size(); ++i)
        ASSERT_EQ (second[i], first[i + 512]) << "tick " << i;
    // 2048 ticks cover two full cycles. The wrap is exact only because the increment is exactly 1.
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ (first[i], ModelProbe::table1 (osc, static_cast<int> (i % tableSize))) << "tick " << i;

    float mono;
    // A fresh oscillator is needed here, since osc has already advanced 2048 ticks.
    auto monoOsc = oneEntryPerSample<WavetableMXRPhaserTriOsc>();
    for (size_t i = 0; i < first.size(); ++i)
    {
        monoOsc.tickMono (mono);
        ASSERT_EQ (mono, first[i]);
    }
    // Both oscillators have ticked 2048 times, so their next plain ticks must agree.
    EXPECT_EQ (monoOsc.tick(), osc.tick());
}

TEST (LfoTick, InterpolatesAcrossTheWrapLinearly)
{
    // Only the sample rate is set. Because the read happens before the advance, the tick's output
    // here depends only on the phase set.
    WavetableMXRPhaserTriOsc osc;
    osc.setSampleRate (44100.0f);

    const struct
    {
        float phase;
        int below, above;
        float fraction;
    } cases[] = { { 1023.5f, 1023, 0, 0.5f }, { 100.25f, 100, 101, 0.25f }, { 0.75f, 0, 1, 0.75f } };

    for (const auto& c : cases)
    {
        osc.setPhase (c.phase);
        const float expected =
            (1.0f - c.fraction) * ModelProbe::table1 (osc, c.below) + c.fraction * ModelProbe::table1 (osc, c.above);
        // FLOAT_EQ allows four units in the last place, so the interpolation may be computed in a
        // different order than the expected value.
        EXPECT_FLOAT_EQ (osc.tick(), expected) << "phase " << c.phase;
    }
}

TEST (LfoRate, IncrementFollowsFrequencyAndGlidesLinearlyOverTheBand)
{
    WavetableMXRPhaserTriOsc osc;
    osc.setSampleRate (44100.0f);
    // The glide length at 44.1 kHz is 2048 samples, matching the bypass fade length.
    ASSERT_EQ (ModelProbe::glideLength (osc), 2048);

    osc.setFrequency (2.0f);
    osc.update();
    // 2 × 1024 / 44100 ≈ 0.04644 entries per sample.
    EXPECT_FLOAT_EQ (ModelProbe::targetIncrement (osc), 2.0f * 1024.0f / 44100.0f);
    osc.jumpToTargetRate();
    float out;
    osc.tickMono (out);
    // The test relies on a fresh oscillator starting at phase 0. After one tick, the phase then
    // equals exactly one increment.
    EXPECT_EQ (ModelProbe::phase (osc), ModelProbe::targetIncrement (osc))
        << "the first tick after a jump advances by the full increment";

    const float from = ModelProbe::currentIncrement (osc);
    osc.setFrequency (6.0f);
    osc.update();
    const float to = ModelProbe::targetIncrement (osc);
    // From 2 Hz to 6 Hz the step is 4 × 1024 / 44100 / 2048 = 2/44100 ≈ 4.5e-5 per sample.
    const float step = (to - from) * (1.0f / 2048.0f);

    float expected = from;
    for (int i = 1; i <= 100; ++i)
    {
        osc.tickMono (out);
        // Exact equality requires the oscillator to add the step once per tick, in float, the same
        // way this loop does, rather than recomputing the increment from the glide's start.
        expected += step;
        ASSERT_EQ (ModelProbe::currentIncrement (osc), expected) << "glide sample " << i;
    }

    // A new rate during the glide restarts it from the increment reached.
    const float reached = ModelProbe::currentIncrement (osc);
    osc.setFrequency (1.0f);
    osc.update();
    // The restarted glide takes its step from the increment reached, spread over a fresh count of
    // 2048 samples.
    const float restartStep = (ModelProbe::targetIncrement (osc) - reached) * (1.0f / 2048.0f);
    osc.tickMono (out);
    EXPECT_EQ (ModelProbe::currentIncrement (osc), reached + restartStep);

    // These 2047 ticks plus the one above make 2048 steps since the restart. Summed float steps
    // land only within 1e-6 of the target, not exactly on it.
    for (int i = 1; i < 2048; ++i)
        osc.tickMono (out);
    EXPECT_NEAR (ModelProbe::currentIncrement (osc), ModelProbe::targetIncrement (osc), 1.0e-6f);
    const float settled = ModelProbe::currentIncrement (osc);
    osc.tickMono (out);
    // The glide stops after its count of steps, not by comparing against the target.
    EXPECT_EQ (ModelProbe::currentIncrement (osc), settled) << "the glide ends by count";
}

TEST (LfoRate, ImpossibleFrequenciesKeepThePhaseInsideTheTable)
{
    // 1e9 Hz at 8 kHz would be 1.28e8 entries per sample. 0 Hz stops the sweep entirely.
    const float frequencies[] = { std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(),
                                  -5.0f,
                                  1.0e9f,
                                  0.0f };
    for (const float hz : frequencies)
    {
        WavetableMXRPhaserTriOsc osc;
        osc.setSampleRate (8000.0f);
        osc.setFrequency (20.0f);
        osc.update();
        // The oscillator starts from a valid 20 Hz rate, so the ticks below run through the glide
        // toward the bad rate and beyond it.
        osc.jumpToTargetRate();
        osc.setFrequency (hz);
        osc.update();
        for (int i = 0; i < 5000; ++i)
        {
            float a, b;
            osc.tickStereo (a, b);
            ASSERT_TRUE (a >= -1.0f && a <= 1.0f && b >= -1.0f && b <= 1.0f) << "frequency " << hz;
            // The phase must stay in [0, 1024) on every tick, not just at the end.
            ASSERT_TRUE (ModelProbe::phase (osc) >= 0.0f && ModelProbe::phase (osc) < 1024.0f) << "frequency " << hz;
        }
    }
}

TEST (LfoRateFormulas, FreeRateSpansZeroToTwentyHertzExponentially)
{
    const struct
    {
        float value, hz;
    } cases[] = { { 0.0f, 0.0f }, { 0.25f, 0.5f }, { 0.5f, 2.0f }, { 0.75f, 6.5f }, { 1.0f, 20.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR (freeRateHz (c.value), c.hz, 1.0e-5f * (1.0f + c.hz)) << "value " << c.value;
}

TEST (LfoRateFormulas, SyncDivisionTableRowsAndBounds)
{
    // Nineteen cycle lengths measured in eighth notes, with row 0 the longest.
    const float cycleEighths[] = { 64,   32, 16,     8,     6,    4,      2.666f, 3,     2,     1.333f,
                                   1.5f, 1,  0.666f, 0.75f, 0.5f, 0.333f, 0.375f, 0.25f, 0.166f };

    // Zero and negative values fall to row 0. NaN and values above 1 fall to the last row.
    EXPECT_EQ (syncCycleEighths (0.0f), 64.0f);
    EXPECT_EQ (syncCycleEighths (-1.0f), 64.0f);
    EXPECT_EQ (syncCycleEighths (std::numeric_limits<float>::quiet_NaN()), 0.166f);
    EXPECT_EQ (syncCycleEighths (2.0f), 0.166f);

    // Each bound k/18 still belongs to row k, and the next float above it moves to row k+1. So row
    // k covers the range above (k−1)/18 up to and including k/18.
    for (int k = 1; k <= 17; ++k)
    {
        const float bound = static_cast<float> (k) / 18.0f;
        EXPECT_EQ (syncCycleEighths (bound), cycleEighths[k]) << "at bound " << k << "/18";
        EXPECT_EQ (syncCycleEighths (std::nextafter (bound, 2.0f)), cycleEighths[k + 1]) << "just above " << k << "/18";
    }
}

TEST (LfoRateFormulas, SyncRateFollowsTempo)
{
    // These cases fit hz = bpm / (30 × eighths). At 8/18 (row 8, 2 eighths), 120 / 60 = 2 Hz. At 0
    // (64 eighths), 120 / 1920 = 1/16 Hz. At 1 (0.166 eighths), 120 / 4.98 ≈ 24.096 Hz. Halving
    // the tempo halves the rate.
    EXPECT_FLOAT_EQ (syncRateHz (8.0f / 18.0f, 120.0f), 2.0f);
    EXPECT_FLOAT_EQ (syncRateHz (0.0f, 120.0f), 1.0f / 16.0f);
    EXPECT_NEAR (syncRateHz (1.0f, 120.0f), 24.096f, 1.0e-3f);
    EXPECT_FLOAT_EQ (syncRateHz (8.0f / 18.0f, 60.0f), 1.0f);
}

} // namespace
} // namespace zr4172
