// Strovia ZR4172 — the renderer's built-in demo.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DemoSignal.h"

#include <cmath>

namespace zr4172::tools
{
namespace
{
/** One plucked string: a delay line one period long, excited with noise and averaged on
    every pass, which loses the highs first as a real string does. */
void pluck (juce::AudioBuffer<float>& out, int start, double hz, float gain, juce::Random& random)
{
    const int period = std::max (2, static_cast<int> (std::lround (demoSampleRate / hz)));
    std::vector<float> line (static_cast<size_t> (period));
    for (auto& s : line)
        s = random.nextFloat() * 2.0f - 1.0f;

    const int length = std::min (out.getNumSamples() - start, static_cast<int> (demoSampleRate * 2.2));
    float previous = 0.0f;
    for (int i = 0; i < length; ++i)
    {
        auto& s = line[static_cast<size_t> (i % period)];
        const float current = s;
        s = 0.996f * 0.5f * (current + previous);
        previous = current;
        out.addSample (0, start + i, gain * current);
    }
}
} // namespace

juce::AudioBuffer<float> makeDemoSignal()
{
    const int length = static_cast<int> (demoSampleRate * 8.5);
    juce::AudioBuffer<float> out (1, length);
    out.clear();
    juce::Random random (4172);

    // E major, A major, B major, E major: six strings each, low to high.
    const double chords[4][6] = {
        { 82.41, 123.47, 164.81, 207.65, 246.94, 329.63 },
        { 110.00, 164.81, 220.00, 277.18, 329.63, 440.00 },
        { 123.47, 185.00, 246.94, 311.13, 369.99, 493.88 },
        { 82.41, 123.47, 164.81, 207.65, 246.94, 329.63 },
    };

    for (int chord = 0; chord < 4; ++chord)
    {
        const int strum = static_cast<int> (demoSampleRate * 2.0 * chord);
        for (int string = 0; string < 6; ++string)
            pluck (out, strum + string * static_cast<int> (demoSampleRate * 0.018), chords[chord][string], 0.16f,
                   random);
    }

    out.applyGain (0.9f / std::max (0.001f, out.getMagnitude (0, 0, length)));
    return out;
}

} // namespace zr4172::tools
