// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/Phaser90.h"

namespace zr4172
{

template <class Lanes>
struct Phaser90::Chain : ChainLanes<Lanes, numStages>
{
    explicit Chain (const Phaser90& model) noexcept
        : ChainLanes<Lanes, numStages> (model.stages, model.feedbackLeft, model.feedbackRight)
    {
    }

    Lanes process (Lanes x, Lanes a) noexcept
    {
        Lanes v = this->stages[0].process (a, x);
        v = this->stages[1].process (a, v + this->feedback * this->feedbackAmount);
        v = this->stages[2].process (a, v);
        const Lanes wet = this->stages[3].process (a, v);
        this->feedback = wet * -0.8;
        return wet;
    }

    void save (Phaser90& model) const noexcept { this->saveTo (model.stages, model.feedbackLeft, model.feedbackRight); }
};

template class PhaserChainModel<Phaser90, WavetableMXRPhaserTriOsc, 4, PhaserModel::InputFilter::highpass>;

Phaser90::Phaser90() : PhaserChainModel ("Phaser90") {}

void Phaser90::updateSweepRange()
{
    updateSweepRangeFrom47nF (886.5248072057691, 24000.0f, 23120.0f);
}

} // namespace zr4172
