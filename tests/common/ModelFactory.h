// Strovia ZR4172 — the three models made and prepared the way the processor does it, for the
// DSP tests and the benchmarks.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dsp/PhaserModels.h"

#include <memory>

namespace zr4172::test
{

/** Model settings in the processor's terms (normalised values, switches as bools). */
struct ModelSettings
{
    float rate = 0.5f;
    float rateSync = 0.5f;
    float depth = 0.5f;
    float feedback = 0.5f;
    float mix = 0.5f;
    float level = 0.5f;
    bool stereo = true;
    bool sync = false;
    float bpm = 120.0f;
};

inline const char* const modelNames[] = { "Phaser45", "Phaser90", "Phaser100" };

/** The model of a model index (0 Phaser45, 1 Phaser90, 2 Phaser100), unprepared. */
inline std::unique_ptr<PhaserModel> makeModel (int index)
{
    switch (index)
    {
        case 0: return std::make_unique<Phaser45>();
        case 1: return std::make_unique<Phaser90>();
        default: return std::make_unique<Phaser100>();
    }
}

/** The processor's preparation sequence for one model. */
inline void prepareModel (PhaserModel& model, float sampleRate, const ModelSettings& s = {}, int maxBlock = 16384)
{
    model.setSampleRate (sampleRate);
    model.setMaxBlockSize (maxBlock);
    model.reset();
    model.setParameter (modelBypass, 1.0f);
    model.setTempo (s.bpm);
    model.setParameter (modelRate, s.rate);
    model.setParameter (modelRateSync, s.rateSync);
    model.setParameter (modelDepthType, s.depth);
    model.setParameter (modelFeedback, s.feedback);
    model.setParameter (modelMix, s.mix);
    model.setParameter (modelLevel, s.level);
    model.setParameter (modelStereoOn, s.stereo ? 1.0f : 0.0f);
    model.setParameter (modelSyncOn, s.sync ? 1.0f : 0.0f);
    model.prepare();
}

inline std::unique_ptr<PhaserModel> makePreparedModel (int index, float sampleRate, const ModelSettings& s = {})
{
    auto model = makeModel (index);
    prepareModel (*model, sampleRate, s);
    return model;
}

} // namespace zr4172::test
