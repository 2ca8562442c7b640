// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp/PhaserModel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zr4172::bench
{

constexpr float sampleRate = 48000.0f;
constexpr int blockSize = 512;

inline std::unique_ptr<PhaserModel> makeModel (int index)
{
    switch (index)
    {
        case 0: return std::make_unique<Phaser45>();
        case 1: return std::make_unique<Phaser90>();
        default: return std::make_unique<Phaser100>();
    }
}

/** Prepared like the processor prepares it: LFO running at 6.5 Hz, mid depth, feedback and mix. */
inline std::unique_ptr<PhaserModel> makeRunningModel (int index, bool stereoSpread = true)
{
    auto model = makeModel (index);
    model->setSampleRate (sampleRate);
    model->setMaxBlockSize (16384);
    model->reset();
    const float values[numModelParameters] = { 1.0f, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, stereoSpread ? 1.0f : 0.0f, 0.0f };
    for (int i = 0; i < numModelParameters; ++i)
        model->setParameter (i, values[i]);
    model->prepare();
    return model;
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
