// Strovia ZR4172 — what the benchmarks share: models prepared as the processor prepares them,
// the values of an automation pass, and the noise they run on.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ModelFactory.h"
#include "Noise.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zr4172::bench
{

constexpr float sampleRate = 48000.0f;
constexpr int blockSize = 512;

/** Prepared like the processor prepares it: LFO running at 6.5 Hz, mid depth, feedback and mix. */
inline std::unique_ptr<PhaserModel> makeRunningModel (int index, bool stereoSpread = true)
{
    test::ModelSettings settings;
    settings.rate = 0.75f;
    settings.stereo = stereoSpread;
    return test::makePreparedModel (index, sampleRate, settings);
}

/** Depth, feedback and mix of block b of an automation pass: each one sweeps up and down
    once a second (94 blocks), a third of a cycle from the next (which: 0 depth, 1 feedback,
    2 mix). */
inline float automatedValue (int block, int which)
{
    const int period = 94;
    const int position = (block + which * period / 3) % period;
    return 2.0f * static_cast<float> (std::min (position, period - position)) / static_cast<float> (period);
}

/** Hands a model block b's automated values the way the processor forwards them. */
inline void automateModel (PhaserModel& model, int block)
{
    for (const int parameter : { modelDepthType, modelFeedback, modelMix })
    {
        model.setParameter (parameter, automatedValue (block, parameter - modelDepthType));
        model.updateParameter (parameter);
    }
}

/** Deterministic full-scale noise: the tests' generator. */
inline std::vector<float> noise (int n, std::uint32_t seed)
{
    return test::Noise (seed).block (n);
}

} // namespace zr4172::bench
