// Strovia ZR4172 — the sweep LFO, read from a table of one bent triangle cycle, and its
// tempo-synced rates.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/RateLaws.h"
#include "dsp/ModuleFramework.h"

namespace zr4172
{

/** The sweep LFO: a 1024-entry table of one cycle of a log-bent triangle (−1 to +1), read with
    linear interpolation, plus the same cycle half a period later for a stereo model's right
    channel. Rates in Hz; phase and increment in table entries (per sample), all single precision.
    A rate change glides over the sample-rate band's ramp length. Owned by a model and ticked
    once per sample on the audio thread; the tables are built once in the constructor. */
class WavetableTriangleOsc : public OscBaseClass
{
public:
    static constexpr int tableSize = 1024;

    void initialise() override;
    void update() override;
    float tick() override;

    void tickStereo (float& first, float& second) noexcept
    {
        const Read read = advance();
        first = interpolate (table1, read);
        second = interpolate (table2, read);
    }

    void tickMono (float& out) noexcept { out = interpolate (table1, advance()); }

    /** Places the read position, wrapped into 0 ≤ phase < 1024 (non-finite values give 0). */
    void setPhase (float newPhase) noexcept;

protected:
    /** shapeK bends the triangle: each table entry is ln(1 + shapeK × tri) / ln(1 + shapeK),
        scaled to -1..1. onePlusShape is 1 + shapeK, given as its own constant as the models
        define it. */
    WavetableTriangleOsc (float shapeK, float onePlusShape);

private:
    /** The tests look at the tables and the read position through this. */
    friend struct ModelProbe;

    float getTable1 (int index) const noexcept { return table1[index]; }
    float getTable2 (int index) const noexcept { return table2[index]; }
    float getPhase() const noexcept { return phase; }

    struct Read
    {
        int index;
        float fraction;
    };

    Read advance() noexcept
    {
        if (! (targetIncrement == lastTargetIncrement))
        {
            lastTargetIncrement = targetIncrement;
            glideCounter = 0;
            incrementStep = (targetIncrement - currentIncrement) * inverseGlideLength;
        }

        if (glideCounter < glideLength)
        {
            ++glideCounter;
            currentIncrement += incrementStep;
        }

        // phase is never negative here, so the truncating conversion is floor().
        const int index = static_cast<int> (phase);
        const Read read { index, phase - static_cast<float> (index) };

        phase += currentIncrement;
        if (phase >= static_cast<float> (tableSize))
            phase -= static_cast<float> (tableSize);
        else if (! (phase >= 0.0f))
            phase = 0.0f; // only a glide's rounding towards a near-zero rate can undershoot

        return read;
    }

    static float interpolate (const float* table, Read read) noexcept
    {
        // table[tableSize] repeats table[0], so the neighbour of entry 1023 is entry 0.
        return (1.0f - read.fraction) * table[read.index] + read.fraction * table[read.index + 1];
    }

    float phase = 0.0f;
    float table1[tableSize + 1];
    float table2[tableSize + 1];
};

/** The LFO of the 2- and 4-stage models (strongly bent triangle). */
class WavetableMXRPhaserTriOsc : public WavetableTriangleOsc
{
public:
    WavetableMXRPhaserTriOsc() : WavetableTriangleOsc (4.445f, 5.445f) {}
};

/** The LFO of the 10-stage model (gently bent triangle). */
class WavetableMXRPhaserTriOsc90 : public WavetableTriangleOsc
{
public:
    WavetableMXRPhaserTriOsc90() : WavetableTriangleOsc (1.2313356f, 2.2313356f) {}
};

/** Length of one LFO cycle in eighth notes for a "RateSync" setting (a NaN picks the last row).
    The free-running rate is freeRateHz of common/RateLaws.h. */
float syncCycleEighths (float value) noexcept;

/** Tempo-locked LFO rate in Hz for a "RateSync" setting and a tempo in beats per minute. */
float syncRateHz (float value, float bpm) noexcept;

} // namespace zr4172
