// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/Phaser90.h"

namespace zr4172
{

template <class Lanes>
struct Phaser90::Chain
{
    explicit Chain (const Phaser90& model) noexcept
        : feedback (Lanes::make (model.feedbackLeft, model.feedbackRight)),
          feedbackAmount (static_cast<double> (model.feedbackAmount))
    {
        for (int k = 0; k < numStages; ++k)
            stages[k] = AllpassLanes<Lanes>::load (model.stagesLeft[k], model.stagesRight[k]);
    }

    Lanes process (Lanes x, Lanes a) noexcept
    {
        Lanes v = stages[0].process (a, x);
        v = stages[1].process (a, v + feedback * feedbackAmount);
        v = stages[2].process (a, v);
        const Lanes wet = stages[3].process (a, v);
        feedback = wet * -0.8;
        return wet;
    }

    void save (Phaser90& model) const noexcept
    {
        for (int k = 0; k < numStages; ++k)
            stages[k].save (model.stagesLeft[k], model.stagesRight[k]);
        saveRepaired (feedback, model.feedbackLeft, model.feedbackRight);
    }

    AllpassLanes<Lanes> stages[numStages];
    Lanes feedback;
    const double feedbackAmount;
};

Phaser90::Phaser90() : PhaserModel ("Phaser90", true)
{
    clearState();
    initialise();
}

void Phaser90::clearStages() noexcept
{
    for (int k = 0; k < numStages; ++k)
        stagesLeft[k] = stagesRight[k] = AllpassMemory {};
}

void Phaser90::updateSweepRange()
{
    const float T = 1.0f / sampleRate;
    const double tFixed = std::tan (static_cast<double> (T) * 886.5248072057691 * 0.5);
    const double aFixed = (1.0 - tFixed) / (1.0 + tFixed);

    const float R = 24000.0f - 23120.0f * sweepDepth;
    const double omega = 1.0 / (static_cast<double> (R) * 4.7e-8);
    const double tVar = std::tan (omega * static_cast<double> (T) * 0.5);
    const double aVar = (1.0 - tVar) / (1.0 + tVar);

    setSweepEnds (static_cast<float> (aFixed), static_cast<float> (aVar));
}

void Phaser90::renderStereo (float* left, float* right, int numSamples)
{
    renderWithChain<Chain, true> (*this, left, right, numSamples);
}

void Phaser90::renderMono (float* samples, int numSamples)
{
    renderWithChain<Chain, true> (*this, samples, nullptr, numSamples);
}

} // namespace zr4172
