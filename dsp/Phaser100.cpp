// Strovia ZR4172 — model 2, "Type 3": six swept all-pass stages between fixed ones, with
// negative feedback.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dsp/Phaser100.h"
#include "dsp/PhaserKernel.h"

namespace zr4172
{

template <class Lanes>
struct Phaser100::Chain : ChainOf<Lanes>
{
    explicit Chain (const Phaser100& model) noexcept : ChainOf<Lanes> (model)
    {
        for (int k = 0; k < numFixedStages; ++k)
        {
            const double c = static_cast<double> (model.fixedCoefficients[k]);
            fixed[k] = Lanes::make (c, c);
        }
    }

    Lanes process (Lanes x, Lanes a) noexcept
    {
        auto& stage = this->stages;
        Lanes v = stage[1].process (fixed[1], stage[0].process (fixed[0], x));
        v = v + this->feedback * this->feedbackAmount;
        for (int k = 2; k < 8; ++k)
            v = stage[k].process (a, v);
        const Lanes tap = stage[8].process (fixed[2], v);
        this->feedback = tap * -0.8;
        return stage[9].process (fixed[3], tap);
    }

    Lanes fixed[numFixedStages];
};

template class PhaserChainModel<Phaser100, WavetableMXRPhaserTriOsc90, 10, PhaserModel::InputFilter::highpass>;

Phaser100::Phaser100() : PhaserChainModel ("Phaser100") {}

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

    // The corner frequency of the swept stages is 1 / (2π R C) with C = 10 nF; as an angular
    // frequency the 2π cancels (ω = 1 / (R C)). It stays written out: the float rounding of
    // both steps is part of the sound every render reproduces.
    const float R = 100000.0f - 93000.0f * sweepDepth;
    const float omega = 1.0f / (R * twoPi * 1.0e-8f) * twoPi;
    const float tVar = std::tan (omega * T * 0.5f);
    const float aVar = (1.0f - tVar) / (1.0f + tVar);

    setSweepEnds (aFixed, aVar);
}

} // namespace zr4172
