// Strovia ZR4172 — the sweep LFO, read from a table of one bent triangle cycle, and its
// tempo-synced rates.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dsp/WavetableOsc.h"

#include <cmath>

namespace zr4172
{
namespace
{
// Keeps the read position valid whatever frequency or sample rate arrives: at most half a table
// per sample, far above any rate a model asks for (60 Hz at 8 kHz is under 8 entries).
constexpr float maxIncrement = 512.0f;
} // namespace

WavetableTriangleOsc::WavetableTriangleOsc (float shapeK, float onePlusShape)
{
    WavetableTriangleOsc::clearState();
    WavetableTriangleOsc::initialise();

    // Single-precision logarithms differ in the last bit between C libraries (glibc's and the
    // one Windows builds link): taken in double and rounded once, the table is the same on
    // every system, and so is the sweep.
    const auto logOf = [] (float x) { return static_cast<float> (std::log (static_cast<double> (x))); };
    const float normaliser = logOf (onePlusShape);

    for (int i = 0; i < tableSize; ++i)
    {
        const float p = static_cast<float> (i) * 0.0009765625f;
        const float tri = p < 0.5f ? 2.0f * p : 1.0f - (p - 0.5f) * 2.0f;
        table1[i] = logOf (1.0f + shapeK * tri) / normaliser * 2.0f - 1.0f;
        table2[i] = logOf (1.0f + shapeK * (1.0f - tri)) / normaliser * 2.0f - 1.0f;
    }

    table1[tableSize] = table1[0];
    table2[tableSize] = table2[0];
}

void WavetableTriangleOsc::initialise()
{
    phase = 0.0f;
}

void WavetableTriangleOsc::update()
{
    const float increment = frequency * static_cast<float> (tableSize) / sampleRate;
    // The comparison form also sends a NaN (from a NaN frequency or a zero rate) to 0.
    targetIncrement = increment >= 0.0f ? (increment <= maxIncrement ? increment : maxIncrement) : 0.0f;
}

float WavetableTriangleOsc::tick()
{
    float out;
    tickMono (out);
    return out;
}

void WavetableTriangleOsc::setPhase (float newPhase) noexcept
{
    float wrapped = std::fmod (newPhase, static_cast<float> (tableSize));
    if (wrapped < 0.0f)
        wrapped += static_cast<float> (tableSize);
    phase = (wrapped >= 0.0f && wrapped < static_cast<float> (tableSize)) ? wrapped : 0.0f;
}

float syncCycleEighths (float value) noexcept
{
    return syncDivisions[syncDivisionIndex (value)].cycleEighths;
}

float syncRateHz (float value, float bpm) noexcept
{
    return 1.0f / (syncCycleEighths (value) * 0.5f * (60.0f / bpm));
}

} // namespace zr4172
