// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/Phaser45.h"

namespace zr4172
{

template <class Lanes>
struct Phaser45::Chain
{
    explicit Chain (const Phaser45& model) noexcept
        : feedback (Lanes::make (model.feedbackLeft, model.feedbackRight)),
          feedbackAmount (static_cast<double> (model.feedbackAmount))
    {
        for (int k = 0; k < numStages; ++k)
            stages[k] = AllpassLanes<Lanes>::load (model.stagesLeft[k], model.stagesRight[k]);
    }

    Lanes process (Lanes x, Lanes a) noexcept
    {
        const Lanes first = stages[0].process (a, x);
        const Lanes wet = stages[1].process (a, first + feedback * feedbackAmount);
        feedback = wet * 0.8;
        return wet;
    }

    void save (Phaser45& model) const noexcept
    {
        for (int k = 0; k < numStages; ++k)
            stages[k].save (model.stagesLeft[k], model.stagesRight[k]);
        saveRepaired (feedback, model.feedbackLeft, model.feedbackRight);
    }

    AllpassLanes<Lanes> stages[numStages];
    Lanes feedback;
    const double feedbackAmount;
};

Phaser45::Phaser45() : PhaserModel ("Phaser45", false)
{
    clearState();
    initialise();
}

void Phaser45::clearStages() noexcept
{
    for (int k = 0; k < numStages; ++k)
        stagesLeft[k] = stagesRight[k] = AllpassMemory {};
}

void Phaser45::updateSweepRange()
{
    const float T = 1.0f / sampleRate;
    const double tFixed = std::tan (static_cast<double> (T) * 1063.8297872340427 * 0.5);
    const double aFixed = (1.0 - tFixed) / (1.0 + tFixed);

    const float R = 20000.0f - 19120.0f * sweepDepth;
    const double omega = 1.0 / (static_cast<double> (R) * 4.7e-8);
    const double tVar = std::tan (omega * static_cast<double> (T) * 0.5);
    const double aVar = (1.0 - tVar) / (1.0 + tVar);

    setSweepEnds (static_cast<float> (aFixed), static_cast<float> (aVar));
}

void Phaser45::renderStereo (float* left, float* right, int numSamples)
{
    renderWithChain<Chain, false> (*this, left, right, numSamples);
}

void Phaser45::renderMono (float* samples, int numSamples)
{
    renderWithChain<Chain, false> (*this, samples, nullptr, numSamples);
}

} // namespace zr4172
