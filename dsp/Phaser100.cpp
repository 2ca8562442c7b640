// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/Phaser100.h"

namespace zr4172
{

template <class Lanes>
struct Phaser100::Chain
{
    explicit Chain (const Phaser100& model) noexcept
        : feedback (Lanes::make (model.feedbackLeft, model.feedbackRight)),
          feedbackAmount (static_cast<double> (model.feedbackAmount))
    {
        for (int k = 0; k < numStages; ++k)
            stages[k] = AllpassLanes<Lanes>::load (model.stagesLeft[k], model.stagesRight[k]);
        for (int k = 0; k < numFixedStages; ++k)
        {
            const double c = static_cast<double> (model.fixedCoefficients[k]);
            fixed[k] = Lanes::make (c, c);
        }
    }

    Lanes process (Lanes x, Lanes a) noexcept
    {
        Lanes v = stages[1].process (fixed[1], stages[0].process (fixed[0], x));
        v = v + feedback * feedbackAmount;
        for (int k = 2; k < 8; ++k)
            v = stages[k].process (a, v);
        const Lanes tap = stages[8].process (fixed[2], v);
        feedback = tap * -0.8;
        return stages[9].process (fixed[3], tap);
    }

    void save (Phaser100& model) const noexcept
    {
        for (int k = 0; k < numStages; ++k)
            stages[k].save (model.stagesLeft[k], model.stagesRight[k]);
        saveRepaired (feedback, model.feedbackLeft, model.feedbackRight);
    }

    AllpassLanes<Lanes> stages[numStages];
    Lanes fixed[numFixedStages];
    Lanes feedback;
    const double feedbackAmount;
};

Phaser100::Phaser100() : PhaserModel ("Phaser100", true)
{
    clearState();
    initialise();
}

void Phaser100::clearStages() noexcept
{
    for (int k = 0; k < numStages; ++k)
        stagesLeft[k] = stagesRight[k] = AllpassMemory {};
}

void Phaser100::initialiseStages() noexcept
{
    for (float& c : fixedCoefficients)
        c = 0.0f;
}

void Phaser100::prepareFixedStages()
{
    const float c = std::tan ((1.0f / sampleRate) * 5000.0f * 0.5f);
    const float fixedCoefficient = (1.0f - c) / (1.0f + c);
    for (float& k : fixedCoefficients)
        k = fixedCoefficient;
}

void Phaser100::updateSweepRange()
{
    constexpr float twoPi = 6.2831855f;

    const float T = 1.0f / sampleRate;
    const float tFixed = std::tan (T * 1000.0f * 0.5f);
    const float aFixed = (1.0f - tFixed) / (1.0f + tFixed);

    const float R = 100000.0f - 93000.0f * sweepDepth;
    const float omega = 1.0f / (R * twoPi * 1.0e-8f) * twoPi;
    const float tVar = std::tan (omega * T * 0.5f);
    const float aVar = (1.0f - tVar) / (1.0f + tVar);

    setSweepEnds (aFixed, aVar);
}

void Phaser100::renderStereo (float* left, float* right, int numSamples)
{
    renderWithChain<Chain, true> (*this, left, right, numSamples);
}

void Phaser100::renderMono (float* samples, int numSamples)
{
    renderWithChain<Chain, true> (*this, samples, nullptr, numSamples);
}

} // namespace zr4172
