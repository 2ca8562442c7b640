// Strovia ZR4172 — a phaser model bound to its LFO, its number of all-pass stages and its input
// filter: the base each of the three models derives from.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dsp/AllpassChain.h"
#include "dsp/PhaserModel.h"

namespace zr4172
{

/** What differs between the models apart from their chain and sweep design: the LFO class,
    the number of all-pass stages and whether the input is high-passed. Holds the LFO and the
    stage memories and renders blocks through Model::Chain<Lanes>, which each model defines in
    its own source file next to the explicit instantiation of this class (its header declares
    that instantiation extern, so nothing else compiles the kernels). */
template <class Model, class Lfo, int stageCount, PhaserModel::InputFilter filter>
class PhaserChainModel : public PhaserModel
{
public:
    static constexpr int numStages = stageCount;

protected:
    explicit PhaserChainModel (const char* modelName);

    /** A block's chain: this model's memories loaded into lanes before the block and saved
        back after it. Each model's Chain<Lanes> derives from it and adds only process(). */
    template <class Lanes>
    struct ChainOf : ChainLanes<Lanes, stageCount>
    {
        explicit ChainOf (const PhaserChainModel& model) noexcept
            : ChainLanes<Lanes, stageCount> (model.stages, model.feedbackLeft, model.feedbackRight)
        {
        }

        void save (PhaserChainModel& model) const noexcept
        {
            this->saveTo (model.stages, model.feedbackLeft, model.feedbackRight);
        }
    };

    WavetableTriangleOsc& sweepLfo() noexcept final { return lfo; }
    const WavetableTriangleOsc& sweepLfo() const noexcept final { return lfo; }
    void clearStages() noexcept final { stages = {}; }
    void renderStereo (float* left, float* right, int numSamples) final;
    void renderMono (float* samples, int numSamples) final;

    Lfo lfo;
    StageMemories<numStages> stages;
};

template <class Model, class Lfo, int stageCount, PhaserModel::InputFilter filter>
PhaserChainModel<Model, Lfo, stageCount, filter>::PhaserChainModel (const char* modelName)
    : PhaserModel (modelName, filter)
{
    clearState();
    initialise();
}

template <class Model, class Lfo, int stageCount, PhaserModel::InputFilter filter>
void PhaserChainModel<Model, Lfo, stageCount, filter>::renderStereo (float* left, float* right, int numSamples)
{
    renderWithChain<Model::template Chain, filter == InputFilter::highpass> (static_cast<Model&> (*this), left, right,
                                                                             numSamples);
}

template <class Model, class Lfo, int stageCount, PhaserModel::InputFilter filter>
void PhaserChainModel<Model, Lfo, stageCount, filter>::renderMono (float* samples, int numSamples)
{
    renderWithChain<Model::template Chain, filter == InputFilter::highpass> (static_cast<Model&> (*this), samples,
                                                                             nullptr, numSamples);
}

} // namespace zr4172
