// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/Phaser45.h"

namespace zr4172
{

template <class Lanes>
struct Phaser45::Chain : ChainLanes<Lanes, numStages>
{
    explicit Chain (const Phaser45& model) noexcept
        : ChainLanes<Lanes, numStages> (model.stages, model.feedbackLeft, model.feedbackRight)
    {
    }

    Lanes process (Lanes x, Lanes a) noexcept
    {
        const Lanes first = this->stages[0].process (a, x);
        const Lanes wet = this->stages[1].process (a, first + this->feedback * this->feedbackAmount);
        this->feedback = wet * 0.8;
        return wet;
    }

    void save (Phaser45& model) const noexcept { this->saveTo (model.stages, model.feedbackLeft, model.feedbackRight); }
};

template class PhaserChainModel<Phaser45, WavetableMXRPhaserTriOsc, 2, PhaserModel::InputFilter::none>;

Phaser45::Phaser45() : PhaserChainModel ("Phaser45") {}

void Phaser45::updateSweepRange()
{
    updateSweepRangeFrom47nF (1063.8297872340427, 20000.0f, 19120.0f);
}

} // namespace zr4172
