// Strovia ZR4172 — the renderer's built-in demo: strummed guitar-like chords, made in code.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "processor/Parameters.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>
#include <vector>

namespace zr4172::tools
{

inline constexpr double demoSampleRate = 44100.0;

/** Settings that show the effect off well: the four-stage type, a slow wide sweep, stereo. */
inline const std::vector<std::pair<int, float>> demoSettings = {
    { index (ParameterIndex::phaserType), 0.5f }, { index (ParameterIndex::rate), 0.3f },
    { index (ParameterIndex::depth), 0.8f },      { index (ParameterIndex::feedback), 0.65f },
    { index (ParameterIndex::mix), 0.5f },        { index (ParameterIndex::stereo), 1.0f },
};

/** About eight seconds of plucked-string chords (a plucked-string model: a noise burst
    circulating in a damped delay line per string), strummed downwards, mono. Deterministic. */
juce::AudioBuffer<float> makeDemoSignal();

} // namespace zr4172::tools
