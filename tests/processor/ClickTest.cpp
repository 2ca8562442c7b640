// Strovia ZR4172 — switching the effect, the model type and the stereo spread on a steady sine
// never clicks.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/StroviaZR4172AudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace zr4172
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** A processor playing a steady 220 Hz sine (half scale, right channel a quarter cycle later)
    that records the largest sample-to-sample step of its output, across block boundaries. */
struct SineRig
{
    SineRig()
    {
        processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    ~SineRig() { processor.releaseResources(); }

    /** Runs blocks; before[block] may change parameters. Returns the largest step seen after
        the first `settleBlocks` blocks. */
    float run (int blocks, int settleBlocks, const std::function<void (int)>& before = {})
    {
        float largest = 0.0f;
        for (int b = 0; b < blocks; ++b)
        {
            if (before)
                before (b);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, input (position + i, ch));
            processor.processBlock (buffer, midi);
            position += blockSize;

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                {
                    const float y = buffer.getSample (ch, i);
                    if (b >= settleBlocks)
                        largest = std::max (largest, std::abs (y - previous[ch]));
                    previous[ch] = y;
                }
        }
        return largest;
    }

    static float input (int64_t n, int channel)
    {
        const double phase = 2.0 * 3.141592653589793 * 220.0 * static_cast<double> (n) / sampleRate;
        return 0.5f * static_cast<float> (std::sin (phase + (channel == 1 ? 1.5707963267948966 : 0.0)));
    }

    StroviaZR4172AudioProcessor processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    int64_t position = 0;
    float previous[2] = {};
};

TEST (ProcessorClicks, TogglingEffectTypeAndStereoNeverStepsBeyondTheSteadySignal)
{
    // What the signal itself can do: the largest step of each model's settled output, in both
    // stereo modes, with the effect on, and of the dry sine.
    float steadyLargest = 0.0f;
    for (const float type : { 0.0f, 0.5f, 1.0f })
        for (const float stereo : { 0.0f, 1.0f })
        {
            SineRig rig;
            rig.processor.setParameter (index (ParameterIndex::phaserType), type);
            rig.processor.setParameter (index (ParameterIndex::stereo), stereo);
            steadyLargest = std::max (steadyLargest, rig.run (600, 200));
        }
    {
        SineRig rig;
        rig.processor.setParameter (index (ParameterIndex::onBypass), 0.0f);
        steadyLargest = std::max (steadyLargest, rig.run (100, 50));
    }
    ASSERT_GT (steadyLargest, 0.0f);

    const struct
    {
        const char* what;
        bool effect, stereo, type;
    } toggles[] = { { "effect switch", true, false, false },
                    { "stereo switch", false, true, false },
                    { "model type", false, false, true },
                    { "all three", true, true, true } };

    for (const auto& t : toggles)
    {
        SineRig rig;
        int typeStep = 0;
        const float toggled = rig.run (
            1200, 100,
            [&] (int block)
            {
                auto& p = rig.processor;
                if (t.effect && block % 3 == 0)
                    p.setParameter (index (ParameterIndex::onBypass),
                                    p.getParameter (index (ParameterIndex::onBypass)) > 0.0f ? 0.0f : 1.0f);
                if (t.stereo && block % 5 == 0)
                    p.setParameter (index (ParameterIndex::stereo),
                                    p.getParameter (index (ParameterIndex::stereo)) > 0.0f ? 0.0f : 1.0f);
                if (t.type && block % 11 == 0)
                    p.setParameter (index (ParameterIndex::phaserType), 0.5f * static_cast<float> (++typeStep % 3));
            });

        // A click is a step of the order of the amplitude (0.5); the margin covers the
        // crossfades' own slope between two signals of the same frequency.
        EXPECT_LE (toggled, 1.25f * steadyLargest)
            << "toggling the " << t.what << "; the steady signal steps up to " << steadyLargest;
    }
}

} // namespace
} // namespace zr4172
