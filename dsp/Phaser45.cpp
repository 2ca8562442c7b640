// Strovia ZR4172 — model 0, "Type 1": two swept all-pass stages with positive feedback.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dsp/Phaser45.h"
#include "dsp/PhaserKernel.h"

namespace zr4172
{

template <class Lanes>
struct Phaser45::Chain : ChainOf<Lanes>
{
    using ChainOf<Lanes>::ChainOf;

    Lanes process (Lanes x, Lanes a) noexcept
    {
        const Lanes first = this->stages[0].process (a, x);
        const Lanes wet = this->stages[1].process (a, first + this->feedback * this->feedbackAmount);
        this->feedback = wet * 0.8;
        return wet;
    }
};

template class PhaserChainModel<Phaser45, WavetableMXRPhaserTriOsc, 2, PhaserModel::InputFilter::none>;

Phaser45::Phaser45() : PhaserChainModel ("Phaser45") {}

void Phaser45::updateSweepRange()
{
    // The sweep's fixed end lies at 1 / (R C) with R = 20 kΩ (nothing taken off by the depth)
    // and the 47 nF of each stage: 1063.83 rad/s. The swept end takes 19.12 kΩ times the sweep
    // depth off R.
    updateSweepRangeFrom47nF (1063.8297872340427, 20000.0f, 19120.0f);
}

} // namespace zr4172
