// Strovia ZR4172 — model 2, "Type 3": six swept all-pass stages between fixed ones, with
// negative feedback.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dsp/PhaserChainModel.h"

namespace zr4172
{

/** Model 2 ("Type 3"): 33 Hz input high-pass, two fixed all-pass stages (5000 rad/s), six
    swept stages, two more fixed stages with negative feedback (−0.8 × the ninth stage's output
    into the first swept stage), dry/wet mix, 22.575 Hz output high-pass and output gain; the
    gently bent LFO. Shared behaviour and threading as PhaserModel. */
class Phaser100 final
    : public PhaserChainModel<Phaser100, WavetableMXRPhaserTriOsc90, 10, PhaserModel::InputFilter::highpass>
{
public:
    Phaser100();

    void updateSweepRange() override;

private:
    friend PhaserChainModel;
    friend struct ModelProbe;

    /** Coefficient of fixed stage 0..3 (signal stages 1, 2, 9 and 10). */
    float getFixedCoefficient (int index) const noexcept { return fixedCoefficients[index]; }

    template <class Lanes>
    struct Chain;

    void initialiseStages() noexcept override;
    void prepareFixedStages() override;

    static constexpr int numFixedStages = 4;

    float fixedCoefficients[numFixedStages] = {};
};

extern template class PhaserChainModel<Phaser100, WavetableMXRPhaserTriOsc90, 10, PhaserModel::InputFilter::highpass>;

} // namespace zr4172
