// Strovia ZR4172 — model 1, "Type 2": four swept all-pass stages with negative feedback.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dsp/Phaser90.h"
#include "dsp/PhaserKernel.h"

namespace zr4172
{

template <class Lanes>
struct Phaser90::Chain : ChainOf<Lanes>
{
    using ChainOf<Lanes>::ChainOf;

    Lanes process (Lanes x, Lanes a) noexcept
    {
        Lanes v = this->stages[0].process (a, x);
        v = this->stages[1].process (a, v + this->feedback * this->feedbackAmount);
        v = this->stages[2].process (a, v);
        const Lanes wet = this->stages[3].process (a, v);
        this->feedback = wet * -0.8;
        return wet;
    }
};

template class PhaserChainModel<Phaser90, WavetableMXRPhaserTriOsc, 4, PhaserModel::InputFilter::highpass>;

Phaser90::Phaser90() : PhaserChainModel ("Phaser90") {}

void Phaser90::updateSweepRange()
{
    // The sweep's fixed end lies at 1 / (R C) with R = 24 kΩ (nothing taken off by the depth)
    // and the 47 nF of each stage: 886.52 rad/s. The swept end takes 23.12 kΩ times the sweep
    // depth off R.
    updateSweepRangeFrom47nF (886.5248072057691, 24000.0f, 23120.0f);
}

} // namespace zr4172
