// Strovia ZR4172 — how a rate setting becomes an LFO rate and what the window calls it.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cmath>
#include <cstddef>

namespace zr4172
{

/** One tempo-synced division: its name on the synced-rate knob and the length of one LFO
    cycle in eighth notes. */
struct SyncDivision
{
    const char* name;
    float cycleEighths;
};

/** The 19 divisions of "rateSync", slowest first. Step k of the knob, frame k of its strip,
    the stored step k of a saved document and the LFO rate all come from row k. The triplet
    lengths are the rounded values the sound was tuned with (2.666 for a third of 8). */
inline constexpr SyncDivision syncDivisions[] = {
    { "8/1", 64.0f },    { "4/1", 32.0f },    { "2/1", 16.0f },   { "1/1", 8.0f },     { "1/2D", 6.0f },
    { "1/2", 4.0f },     { "1/2T", 2.666f },  { "1/4D", 3.0f },   { "1/4", 2.0f },     { "1/4T", 1.333f },
    { "1/8D", 1.5f },    { "1/8", 1.0f },     { "1/8T", 0.666f }, { "1/16D", 0.75f },  { "1/16", 0.5f },
    { "1/16T", 0.333f }, { "1/32D", 0.375f }, { "1/32", 0.25f },  { "1/32T", 0.166f },
};

inline constexpr int numSyncDivisions = static_cast<int> (sizeof (syncDivisions) / sizeof (syncDivisions[0]));

/** A saved "rateSync" is the step k of k / syncSteps. */
inline constexpr int syncSteps = numSyncDivisions - 1;

/** The synced-rate knob's step: the single-precision value of 1 / 18.1, so that its nineteen
    steps end just below 1.0 and each falls in its own division. */
inline constexpr double syncKnobInterval = 0.05524861812591553;

/** The division a "rateSync" value selects: row k holds the values above (k − 1) / 18 up to
    k / 18, the bounds being single-precision numbers (the knob compares its double value with
    them, the LFO its float); 0 and below select the first row, a NaN the last. */
template <class Value>
int syncDivisionIndex (Value value) noexcept
{
    if (value <= Value (0))
        return 0;

    for (int k = 1; k < numSyncDivisions - 1; ++k)
        if (value <= static_cast<Value> (static_cast<float> (k) / static_cast<float> (syncSteps)))
            return k;

    return numSyncDivisions - 1;
}

/** The free LFO rate in Hz for a "rate" value 0..1: (81^v − 1) × 0.0125 × 20, so 0 Hz at 0,
    2 Hz at 0.5 and 20 Hz at 1. The LFO evaluates it in float, the rate knob's text in double;
    both raise it to lowestRateHz. */
template <class Value>
Value freeRateHz (Value value) noexcept
{
    return ((std::pow (Value (81), value) - Value (1)) * Value (0.0125)) * Value (20);
}

/** The slowest rate the LFO runs at and the rate knob shows (single-precision 0.01). */
inline constexpr float lowestRateHz = 0.01f;

} // namespace zr4172
