// Strovia ZR4172 — model 0, "Type 1": two swept all-pass stages with positive feedback.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dsp/PhaserChainModel.h"

namespace zr4172
{

/** Model 0 ("Type 1"): two swept all-pass stages with positive feedback (+0.8 × the second
    stage's output into its own input), no input high-pass, dry/wet mix, 22.575 Hz output
    high-pass and output gain. Shared behaviour and threading as PhaserModel. */
class Phaser45 final : public PhaserChainModel<Phaser45, WavetableMXRPhaserTriOsc, 2, PhaserModel::InputFilter::none>
{
public:
    Phaser45();

    void updateSweepRange() override;

private:
    friend PhaserChainModel;

    template <class Lanes>
    struct Chain;
};

extern template class PhaserChainModel<Phaser45, WavetableMXRPhaserTriOsc, 2, PhaserModel::InputFilter::none>;

} // namespace zr4172
