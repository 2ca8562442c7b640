// Strovia ZR4172 — a host automating depth, feedback, mix or the rate once per block makes no
// zipper noise and no click.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace zr4172::test
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int settleBlocks = 24;                                                      // 0.26 s
const int moveBlocks = static_cast<int> (std::lround (0.5 * sampleRate / blockSize)); // 47

/** A steady 220 Hz sine at half scale, the right channel a quarter cycle later. */
float input (int64_t n, int channel)
{
    const double phase = 2.0 * juce::MathConstants<double>::pi * 220.0 * static_cast<double> (n) / sampleRate;
    return 0.5f * static_cast<float> (std::sin (phase + (channel == 1 ? 0.5 * juce::MathConstants<double>::pi : 0.0)));
}

struct Setup
{
    int type;    // model index
    bool stereo; // the stereo spread
};

/** One processor set up like a host that loaded a project: the settings are in place before
    playback starts. Runs whole blocks of the sine and keeps both output channels. */
struct SineRun
{
    SineRun (const Setup& setup, const std::vector<std::pair<int, float>>& settings) : h (sampleRate, blockSize)
    {
        h.set (ParameterIndex::phaserType, 0.5f * static_cast<float> (setup.type));
        h.set (ParameterIndex::stereo, setup.stereo ? 1.0f : 0.0f);
        for (const auto& [index, value] : settings)
            h.set (index, value);
        h.processor->prepareToPlay (sampleRate, blockSize);
    }

    /** Runs `blocks` blocks; beforeBlock (b) is called ahead of block b. */
    void play (int blocks, const std::function<void (int)>& beforeBlock = {})
    {
        for (int b = 0; b < blocks; ++b)
        {
            if (beforeBlock)
                beforeBlock (b);
            const auto& out = h.run (input);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    output[(size_t) ch].push_back (out.getSample (ch, i));
        }
    }

    /** Sum of squared third differences from sample `from` on: what a step or a kink adds. */
    double clickEnergy (size_t from) const
    {
        double energy = 0.0;
        for (const auto& y : output)
            for (size_t i = std::max<size_t> (from, 3); i < y.size(); ++i)
            {
                const double d = static_cast<double> (y[i]) - 3.0 * y[i - 1] + 3.0 * y[i - 2] - y[i - 3];
                energy += d * d;
            }
        return energy;
    }

    /** The largest sample-to-sample step from sample `from` on. */
    float largestStep (size_t from) const
    {
        float largest = 0.0f;
        for (const auto& y : output)
            for (size_t i = std::max<size_t> (from, 1); i < y.size(); ++i)
                largest = std::max (largest, std::abs (y[i] - y[i - 1]));
        return largest;
    }

    Harness h;
    std::vector<float> output[2];
};

const Setup setups[] = { { 0, false }, { 0, true }, { 1, false }, { 1, true }, { 2, false }, { 2, true } };

std::string describe (const Setup& s, const char* what)
{
    return std::string ("Type ") + std::to_string (s.type + 1) + (s.stereo ? ", stereo, " : ", mono, ") + what;
}

// The case: a host moves the value from 0 to 1 over half a second, one new value per
// 512-sample block. Stepped once per block this buzzed (about 100 times the click energy of
// the steady sound); glided, the move costs no more than twice the energy of the sound held
// at the middle of the way.
TEST (Automation, MovingDepthFeedbackOrMixMakesNoZipperNoise)
{
    for (const int parameter :
         { index (ParameterIndex::depth), index (ParameterIndex::feedback), index (ParameterIndex::mix) })
        for (const auto& setup : setups)
        {
            const char* name = parameterTable[parameter].id;
            SCOPED_TRACE (describe (setup, name));
            const size_t measureFrom = static_cast<size_t> (settleBlocks * blockSize);

            SineRun held (setup, { { parameter, 0.5f } });
            held.play (settleBlocks + moveBlocks);
            const double steadyEnergy = held.clickEnergy (measureFrom);
            ASSERT_GT (steadyEnergy, 0.0);

            SineRun moved (setup, { { parameter, 0.0f } });
            moved.play (settleBlocks + moveBlocks,
                        [&] (int b)
                        {
                            if (b >= settleBlocks)
                                moved.h.set (parameter,
                                             static_cast<float> (b - settleBlocks + 1)
                                                 / static_cast<float> (moveBlocks));
                        });
            EXPECT_EQ (moved.h.processor->getParameter (parameter), 1.0f);
            const double movingEnergy = moved.clickEnergy (measureFrom);
            EXPECT_LE (movingEnergy, 2.0 * steadyEnergy)
                << name << " moving: " << movingEnergy << ", held: " << steadyEnergy;
        }
}

// A single jump from one end to the other, as a host snapping a value or a preset program
// change makes it: no sample-to-sample step beyond what the steady sound does at either end.
// "rate" and "rateSync" glide in the LFO itself; they are held to the same bound.
TEST (Automation, AJumpOfOneValueNeverClicks)
{
    struct Jump
    {
        ParameterIndex parameter;
        std::vector<std::pair<int, float>> settings;
    };
    const Jump jumps[] = {
        { ParameterIndex::depth, {} },
        { ParameterIndex::feedback, {} },
        { ParameterIndex::mix, {} },
        { ParameterIndex::rate, {} },
        { ParameterIndex::rateSync, { { index (ParameterIndex::sync), 1.0f } } },
    };
    constexpr int afterBlocks = 8;         // the glides last 4 blocks
    constexpr int quarterCycleBlocks = 12; // of the LFO at its default 2 Hz

    for (const auto& jump : jumps)
        for (const auto& setup : setups)
        {
            const char* name = parameterInfo (jump.parameter).id;
            SCOPED_TRACE (describe (setup, name));
            const size_t measureFrom = static_cast<size_t> (settleBlocks * blockSize);

            float steadyLargest = 0.0f;
            for (const float value : { 0.0f, 1.0f })
            {
                auto settings = jump.settings;
                settings.emplace_back (index (jump.parameter), value);
                SineRun steady (setup, settings);
                steady.play (settleBlocks + 3 * quarterCycleBlocks + afterBlocks);
                steadyLargest = std::max (steadyLargest, steady.largestStep (measureFrom));
            }

            // Where the LFO stands decides how far the swept coefficient moves: jump at four
            // places a quarter of its cycle apart. The steady runs above span all four.
            for (int quarter = 0; quarter < 4; ++quarter)
            {
                auto settings = jump.settings;
                settings.emplace_back (index (jump.parameter), 0.0f);
                SineRun jumped (setup, settings);
                const int jumpBlock = settleBlocks + quarterCycleBlocks * quarter;
                jumped.play (jumpBlock + afterBlocks,
                             [&] (int b)
                             {
                                 if (b == jumpBlock)
                                     jumped.h.set (jump.parameter, 1.0f);
                             });
                const float largest = jumped.largestStep (static_cast<size_t> (jumpBlock * blockSize));
                EXPECT_LE (largest, 1.5f * steadyLargest)
                    << name << " jumped at quarter " << quarter << ": " << largest << ", steady: " << steadyLargest;
            }
        }
}

} // namespace
} // namespace zr4172::test

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
