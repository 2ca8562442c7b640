// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp/PhaserModel.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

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

/** Deterministic white noise in −amplitude..amplitude. */
class Noise
{
public:
    explicit Noise (std::uint32_t seed = 12345u) : state (seed) {}

    float next (float amplitude = 1.0f)
    {
        state = state * 1664525u + 1013904223u;
        return amplitude * (static_cast<float> (state >> 8) / 8388608.0f - 1.0f);
    }

    std::vector<float> block (int n, float amplitude = 1.0f)
    {
        std::vector<float> v (static_cast<size_t> (n));
        for (auto& x : v)
            x = next (amplitude);
        return v;
    }

private:
    std::uint32_t state;
};

/** Stereo buffers processed block by block through a model. */
struct StereoSignal
{
    std::vector<float> left, right;

    explicit StereoSignal (int n = 0) : left (static_cast<size_t> (n)), right (static_cast<size_t> (n)) {}

    int size() const { return static_cast<int> (left.size()); }

    void process (PhaserModel& model, int blockSize, bool stereo = true)
    {
        for (int start = 0; start < size(); start += blockSize)
        {
            const int n = std::min (blockSize, size() - start);
            if (stereo)
                model.processStereo (left.data() + start, right.data() + start, n);
            else
                model.processMono (left.data() + start, n);
        }
    }
};

inline bool isSubnormal (float x)
{
    return std::fpclassify (x) == FP_SUBNORMAL;
}

} // namespace zr4172::test
