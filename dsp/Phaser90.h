// Strovia ZR4172 — model 1, "Type 2": four swept all-pass stages with negative feedback.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dsp/PhaserChainModel.h"

namespace zr4172
{

/** Model 1 ("Type 2"): 33 Hz input high-pass, four swept all-pass stages with negative
    feedback (−0.8 × the fourth stage's output into the second stage), dry/wet mix, 22.575 Hz
    output high-pass and output gain. Shared behaviour and threading as PhaserModel. */
class Phaser90 final
    : public PhaserChainModel<Phaser90, WavetableMXRPhaserTriOsc, 4, PhaserModel::InputFilter::highpass>
{
public:
    Phaser90();

    void updateSweepRange() override;

private:
    friend PhaserChainModel;

    template <class Lanes>
    struct Chain;
};

extern template class PhaserChainModel<Phaser90, WavetableMXRPhaserTriOsc, 4, PhaserModel::InputFilter::highpass>;

} // namespace zr4172
