// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ModelFactory.h"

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

/** Deterministic full-scale noise. */
inline std::vector<float> noise (int n, std::uint32_t seed)
{
    std::vector<float> v (static_cast<size_t> (n));
    for (auto& x : v)
    {
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<float> (seed >> 8) / 8388608.0f - 1.0f;
    }
    return v;
}

} // namespace zr4172::bench
