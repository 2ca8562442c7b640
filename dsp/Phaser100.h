// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp/PhaserModelShared.h"

namespace zr4172
{

/** Model 2 ("Type 3"): 33 Hz input high-pass, two fixed all-pass stages (5000 rad/s), six
    swept stages, two more fixed stages with negative feedback (−0.8 × the ninth stage's output
    into the first swept stage), dry/wet mix, 22.575 Hz output high-pass and output gain; the
    gently bent LFO. Shared behaviour and threading as PhaserModel. */
class Phaser100 : public PhaserModel
{
public:
    Phaser100();

    void updateSweepRange() override;

    /** Coefficient of fixed stage 0..3 (signal stages 1, 2, 9 and 10). */
    float getFixedCoefficient (int index) const noexcept { return fixedCoefficients[index]; }

private:
    template <class Lanes>
    struct Chain;

    WavetableTriangleOsc& sweepLfo() noexcept override { return lfo; }
    void clearStages() noexcept override;
    void initialiseStages() noexcept override;
    void prepareFixedStages() override;
    void renderStereo (float* left, float* right, int numSamples) override;
    void renderMono (float* samples, int numSamples) override;

    static constexpr int numStages = 10;
    static constexpr int numFixedStages = 4;

    WavetableMXRPhaserTriOsc90 lfo;
    float fixedCoefficients[numFixedStages] = {};
    StageMemories<numStages> stages;
};

} // namespace zr4172
