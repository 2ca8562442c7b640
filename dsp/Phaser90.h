// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp/PhaserModelShared.h"

namespace zr4172
{

/** Model 1 ("Type 2"): 33 Hz input high-pass, four swept all-pass stages with negative
    feedback (−0.8 × the fourth stage's output into the second stage), dry/wet mix, 22.575 Hz
    output high-pass and output gain. Shared behaviour and threading as PhaserModel. */
class Phaser90 : public PhaserModel
{
public:
    Phaser90();

    void updateSweepRange() override;

private:
    template <class Lanes>
    struct Chain;

    WavetableTriangleOsc& sweepLfo() noexcept override { return lfo; }
    void clearStages() noexcept override;
    void renderStereo (float* left, float* right, int numSamples) override;
    void renderMono (float* samples, int numSamples) override;

    static constexpr int numStages = 4;

    WavetableMXRPhaserTriOsc lfo;
    StageMemories<numStages> stages;
};

} // namespace zr4172
