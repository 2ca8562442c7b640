// Strovia ZR4172 — the sample-rate bands of the ramps and crossfades, for the tests.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace zr4172::test
{

/** A sample rate and the length in samples of every ramp and crossfade at it. */
struct RampAtRate
{
    double sampleRate;
    int rampLength;
};

/** Both sides of every band edge (34050, 68000 and 136000 Hz), the ends of the supported
    range and common rates between, with the ramp length each gets: the lengths are written
    out here, not computed, so that a moved edge fails. */
inline constexpr RampAtRate rampLengthsAtBandEdges[] = {
    { 8000.0, 1024 },   { 22050.0, 1024 },  { 32000.0, 1024 },  { 34049.0, 1024 },  { 34050.0, 2048 },
    { 44100.0, 2048 },  { 48000.0, 2048 },  { 67999.0, 2048 },  { 68000.0, 4096 },  { 96000.0, 4096 },
    { 135999.0, 4096 }, { 136000.0, 8192 }, { 192000.0, 8192 }, { 384000.0, 8192 },
};

} // namespace zr4172::test
