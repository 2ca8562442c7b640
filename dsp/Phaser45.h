// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp/PhaserModelShared.h"

namespace zr4172
{

/** Model 0 ("Type 1"): two swept all-pass stages with positive feedback (+0.8 × the second
    stage's output into its own input), no input high-pass, dry/wet mix, 22.575 Hz output
    high-pass and output gain. Shared behaviour and threading as PhaserModel. */
class Phaser45 : public PhaserModel
{
public:
    Phaser45();

    void updateSweepRange() override;

private:
    template <class Lanes>
    struct Chain;

    WavetableTriangleOsc& sweepLfo() noexcept override { return lfo; }
    void clearStages() noexcept override;
    void renderStereo (float* left, float* right, int numSamples) override;
    void renderMono (float* samples, int numSamples) override;

    static constexpr int numStages = 2;

    WavetableMXRPhaserTriOsc lfo;
    StageMemories<numStages> stages;
};

} // namespace zr4172
