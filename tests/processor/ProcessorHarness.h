// Strovia ZR4172 — drives the processor as a host would, for the tests.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "NotificationRecorder.h"
#include "ProcessorProbe.h"
#include "processor/StroviaZR4172AudioProcessor.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zr4172::test
{

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

/** A play head whose tempo the test sets. */
struct TestPlayHead : juce::AudioPlayHead
{
    std::optional<double> bpm { 120.0 };

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        if (bpm.has_value())
            info.setBpm (*bpm);
        return info;
    }
};

/** One processor with its buffers, prepared like a host prepares it. */
struct Harness
{
    explicit Harness (double sampleRate = 48000.0, int blockSize = 512, int inputs = 2, int outputs = 2)
        : rate (sampleRate), block (blockSize)
    {
        processor = std::make_unique<StroviaZR4172AudioProcessor>();
        processor->setPlayConfigDetails (inputs, outputs, sampleRate, blockSize);
        processor->setPlayHead (&playHead);
        processor->prepareToPlay (sampleRate, blockSize);
        buffer.setSize (std::max (inputs, outputs), blockSize);
    }

    ~Harness() { processor->releaseResources(); }

    void set (int index, float value) { processor->setParameter (index, value); }
    void set (ParameterIndex parameter, float value) { set (index (parameter), value); }

    /** Processes one block whose input sample i comes from source(first + i). */
    const juce::AudioBuffer<float>& run (const std::function<float (int64_t, int)>& source, int numSamples = -1)
    {
        const int n = numSamples < 0 ? block : numSamples;
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < n; ++i)
                buffer.setSample (ch, i, source (position + i, ch));
        processor->processBlock (buffer, midi);
        position += n;
        return buffer;
    }

    /** Runs blocks of silence-free input until `samples` have passed, keeping every output. */
    std::vector<float> runFor (int64_t samples, const std::function<float (int64_t, int)>& source, int channel = 0)
    {
        std::vector<float> out;
        while (samples > 0)
        {
            const int n = static_cast<int> (std::min<int64_t> (block, samples));
            const auto& b = run (source, n);
            for (int i = 0; i < n; ++i)
                out.push_back (b.getSample (channel, i));
            samples -= n;
        }
        return out;
    }

    double rate;
    int block;
    int64_t position = 0;
    TestPlayHead playHead;
    std::unique_ptr<StroviaZR4172AudioProcessor> processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

inline float sine (int64_t n, double hz, double sampleRate, float amplitude = 0.5f)
{
    return amplitude
        * static_cast<float> (
               std::sin (2.0 * juce::MathConstants<double>::pi * hz * static_cast<double> (n) / sampleRate));
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

} // namespace zr4172::test
