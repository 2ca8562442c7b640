// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp/ModuleFramework.h"
#include "dsp/OnePoleFilters.h"
#include "dsp/SampleLanes.h"
#include "dsp/SmoothVolume.h"
#include "dsp/WavetableOsc.h"

#include <cmath>
#include <memory>
#include <type_traits>

namespace zr4172
{

/** Input and output memory of one first-order all-pass stage on one channel. */
struct AllpassMemory
{
    double x1 = 0.0;
    double y1 = 0.0;
};

/** A memory that is no longer a number (a host fed NaN or infinity) restarts from 0, so bad
    input poisons the block it arrives in and no later one. */
inline double repaired (double memory) noexcept
{
    return std::isfinite (memory) ? memory : 0.0;
}

template <class Lanes>
void saveRepaired (Lanes value, double& left, double& right) noexcept
{
    double l = left, r = right;
    value.split (l, r);
    left = repaired (l);
    right = repaired (r);
}

/** What the three phaser models share: parameter fields (index map in ModelParameter), the
    bypass crossfade, the LFO rate, the sweep mapping, the output stage and the preparation
    sequence. Subclasses add their all-pass chain. Samples are floats at the interface and
    doubles inside; coefficients are single precision. The processor calls it from its audio
    thread only, including the reset and prepare of a model a type switch brings in. */
class PhaserModel : public ModuleModel
{
public:
    ~PhaserModel() override = default;

    void setSampleRate (float newSampleRate) override;
    void clearState() override;
    void initialise() override;
    void update() override;

    void setParameter (int index, float value) override;
    void updateParameter (int index) override;
    float getParameterDefault (int index) const override;
    const char* getParameterName (int index) const override;
    void setMaxBlockSize (int numSamples) override;
    void prepare() override;

    void processStereo (float* left, float* right, int numSamples) override;
    void processMono (float* samples, int numSamples) override;
    void processRouted (float* left, float* right, int numSamples) override;

    void updateBypassState();
    void updateRate();
    virtual void updateSweepRange() = 0;
    void setStereo (bool on);

    float getMinCoefficient() const noexcept { return minCoefficient; }
    float getMaxCoefficient() const noexcept { return maxCoefficient; }
    float getCoefficientRange() const noexcept { return coefficientRange; }
    /** The swept coefficient where the smoothed LFO is at −1. */
    float getLowestCoefficient() const noexcept { return minCoefficient - coefficientRange; }
    float getSweepDepth() const noexcept { return sweepDepth; }
    /** Where the model's own dry/wet crossfade stands. */
    enum class BypassState
    {
        bypassed = 0,
        fadingIn = 1,
        active = 2,
        fadingOut = 3
    };

    BypassState getBypassState() const noexcept { return bypassState; }
    float getWetGain() const noexcept { return wetGain; }
    float getDryGain() const noexcept { return dryGain; }
    int getFadeLength() const noexcept { return fadeLength; }
    bool isStereoOn() const noexcept { return stereoOn; }
    const SmoothVolume& getGain() const noexcept { return gain; }
    const OnePole& getLfoSmoother() const noexcept { return lfoSmoother; }
    const WavetableTriangleOsc& getLfo() const noexcept { return const_cast<PhaserModel*> (this)->sweepLfo(); }

    /** Chooses the SSE2 stereo path (default) or the plain one; both give the same bits. */
    void setVectorised (bool shouldUseSse) noexcept { vectorised = shouldUseSse; }

    /** Where the design equations put the lowest swept coefficient at or below −1 (low sample
        rates with a high depth, an unstable all-pass), the range is narrowed to end here. */
    static constexpr float lowestStableCoefficient = -0.99f;

    /** Whether a model filters its input at 33 Hz before the chain. */
    enum class InputFilter
    {
        none,
        highpass
    };

protected:
    PhaserModel (const char* modelName, InputFilter inputFilter);

    // Provided once for all models by PhaserChainModel.
    virtual WavetableTriangleOsc& sweepLfo() noexcept = 0;
    virtual void clearStages() noexcept = 0;
    virtual void initialiseStages() noexcept {}
    virtual void prepareFixedStages() {}
    virtual void renderStereo (float* left, float* right, int numSamples) = 0;
    virtual void renderMono (float* samples, int numSamples) = 0;

    /** Stores the sweep range from the two design ends, in either order. */
    void setSweepEnds (float aFixed, float aVar) noexcept;

    /** The 2- and 4-stage design: period and resistance in single precision, the rest in
        double. Fixed end at fixedOmega rad/s; variable end at 1 / (R × 47 nF) with
        R = resistance − resistancePerDepth × sweepDepth. */
    void updateSweepRangeFrom47nF (double fixedOmega, float resistance, float resistancePerDepth) noexcept;

    /** How the two channels' sweeps relate during a block. */
    enum class Sweep
    {
        shared,    // one LFO value and the left smoother state for both channels
        spread,    // the right channel half a cycle away, through the right smoother state
        rejoining  // stereo just switched off: the right state glides onto the shared sweep
    };

    /** Runs one block through the shared per-sample frame around a model's chain:
        input high-pass, LFO and smoother, sweep mapping, chain.process (x, a), dry/wet mix,
        output high-pass, gain, float conversion. Mono when Lanes is MonoLane (right unused). */
    template <class Lanes, Sweep sweep, bool filterInput, class Chain>
    void runKernel (float* left, float* right, int numSamples, WavetableTriangleOsc& lfo, Chain& chain) noexcept;

    /** Picks lanes and sweep mode for a block and saves the chain's memories afterwards.
        Chain<Lanes> loads its memories from the model in its constructor and has save (model). */
    template <template <class> class Chain, bool filterInput, class Model>
    void renderWithChain (Model& model, float* left, float* right, int numSamples) noexcept;

    template <class Lanes, template <class> class Chain, bool filterInput, class Model>
    void renderLanes (Model& model, float* left, float* right, int numSamples) noexcept;

    OnePoleHighpass inputHighpass;
    OnePole lfoSmoother;
    SmoothVolume gain;
    OnePoleHighpass outputHighpass;

    bool effectOn = true;
    bool lastEffectOn = true;
    float sweepDepth = 0.75f;
    float minCoefficient = 0.0f;
    float maxCoefficient = 0.0f;
    float coefficientRange = 0.0f;
    float rateValue = 0.5f;
    float rateSyncValue = 0.5f;
    bool syncOn = false;
    float mixAmount = 0.5f;
    float feedbackAmount = 0.5f;
    float levelGain = 1.0f;
    double feedbackLeft = 0.0;
    double feedbackRight = 0.0;
    bool stereoOn = true;
    bool stereoActive = false;
    bool lastNotified = true;
    std::unique_ptr<float[]> dryBufferLeft;
    std::unique_ptr<float[]> dryBufferRight;
    BypassState bypassState = BypassState::active;
    int fadeLength = 2048;
    float fadeStep = 1.0f / 2048.0f;
    float wetGain = 1.0f;
    float dryGain = 0.0f;

private:
    /** Ends the glide of the right sweep onto the shared one once they meet. */
    void finishRejoining() noexcept;

    /** The bypass state machine around the chain; mono when right is null. */
    void processBlock (float* left, float* right, int numSamples);
    void advanceCrossfade() noexcept;

    const InputFilter inputFilter;
    bool vectorised = true;
    bool rightSweepRejoining = false;
    const juce::String stereoMessage { "ModuleViewController arrangeModelInputsOutputs" };
};

template <class Lanes, PhaserModel::Sweep sweep, bool filterInput, class Chain>
void PhaserModel::runKernel (float* __restrict left, float* __restrict right, int numSamples,
                             WavetableTriangleOsc& lfo, Chain& chain) noexcept
{
    Lanes inputState = Lanes::make (inputHighpass.stateLeft, inputHighpass.stateRight);
    Lanes outputState = Lanes::make (outputHighpass.stateLeft, outputHighpass.stateRight);
    Lanes smootherPair = Lanes::make (lfoSmoother.stateLeft, lfoSmoother.stateRight);
    double smootherLeft = lfoSmoother.stateLeft;
    const float minimum = minCoefficient;
    const float range = coefficientRange;
    const double dryShare = static_cast<double> (1.0f - mixAmount);
    const double wetShare = static_cast<double> (mixAmount);

    for (int i = 0; i < numSamples; ++i)
    {
        Lanes x = Lanes::load (left, right, i);
        if constexpr (filterInput)
            x = inputHighpass.step (x, inputState);

        Lanes a;
        if constexpr (sweep == Sweep::spread)
        {
            float first, second;
            lfo.tickStereo (first, second);
            a = lfoSmoother.step (Lanes::fromFloats (first, second), smootherPair).sweepCoefficient (minimum, range);
        }
        else if constexpr (sweep == Sweep::rejoining)
        {
            float u;
            lfo.tickMono (u);
            a = lfoSmoother.step (Lanes::fromFloats (u, u), smootherPair).sweepCoefficient (minimum, range);
        }
        else
        {
            float u;
            lfo.tickMono (u);
            const double shared =
                MonoLane { lfoSmoother.step (static_cast<double> (u), smootherLeft) }.sweepCoefficient (minimum, range).v;
            a = Lanes::make (shared, shared);
        }

        const Lanes wet = chain.process (x, a);
        Lanes out = x * dryShare + wet * wetShare;
        out = outputHighpass.step (out, outputState);
        out = out * gain.nextGain();
        out.storeFloats (left, right, i);
    }

    if constexpr (sweep != Sweep::shared)
        smootherPair.split (lfoSmoother.stateLeft, lfoSmoother.stateRight);
    else
        lfoSmoother.stateLeft = smootherLeft;

    if constexpr (filterInput)
        saveRepaired (inputState, inputHighpass.stateLeft, inputHighpass.stateRight);
    saveRepaired (outputState, outputHighpass.stateLeft, outputHighpass.stateRight);
}

template <template <class> class Chain, bool filterInput, class Model>
void PhaserModel::renderWithChain (Model& model, float* left, float* right, int numSamples) noexcept
{
    const ScopedFlushDenormals noDenormals;

    if (right == nullptr)
        renderLanes<MonoLane, Chain, filterInput> (model, left, nullptr, numSamples);
    else if (vectorised)
        renderLanes<SsePair, Chain, filterInput> (model, left, right, numSamples);
    else
        renderLanes<ScalarPair, Chain, filterInput> (model, left, right, numSamples);
}

template <class Lanes, template <class> class Chain, bool filterInput, class Model>
void PhaserModel::renderLanes (Model& model, float* left, float* right, int numSamples) noexcept
{
    WavetableTriangleOsc& lfo = sweepLfo();
    Chain<Lanes> chain (model);

    if constexpr (std::is_same_v<Lanes, MonoLane>)
    {
        runKernel<Lanes, Sweep::shared, filterInput> (left, right, numSamples, lfo, chain);
    }
    else
    {
        if (stereoOn)
        {
            runKernel<Lanes, Sweep::spread, filterInput> (left, right, numSamples, lfo, chain);
        }
        else if (rightSweepRejoining)
        {
            runKernel<Lanes, Sweep::rejoining, filterInput> (left, right, numSamples, lfo, chain);
            finishRejoining();
        }
        else
        {
            runKernel<Lanes, Sweep::shared, filterInput> (left, right, numSamples, lfo, chain);
        }
    }

    chain.save (model);
}

/** The all-pass memories of one model, per stage and channel. */
template <int numStages>
struct StageMemories
{
    AllpassMemory left[numStages];
    AllpassMemory right[numStages];
};

/** One first-order all-pass stage on a lane type, y = a × x − x1 + a × y1. */
template <class Lanes>
struct AllpassLanes
{
    Lanes x1, y1;

    static AllpassLanes load (const AllpassMemory& left, const AllpassMemory& right) noexcept
    {
        return { Lanes::make (left.x1, right.x1), Lanes::make (left.y1, right.y1) };
    }

    Lanes process (Lanes a, Lanes x) noexcept
    {
        const Lanes y = a * x - x1 + a * y1;
        x1 = x;
        y1 = y;
        return y;
    }

    void save (AllpassMemory& left, AllpassMemory& right) const noexcept
    {
        saveRepaired (x1, left.x1, right.x1);
        saveRepaired (y1, left.y1, right.y1);
    }
};

/** A chain's memories held in lanes for one block: loaded from the model before the block and
    saved (with non-finite values repaired) after it. Each model's chain adds process(). */
template <class Lanes, int numStages>
struct ChainLanes
{
    ChainLanes (const StageMemories<numStages>& memories, double feedbackLeft, double feedbackRight, float amount) noexcept
        : feedback (Lanes::make (feedbackLeft, feedbackRight)), feedbackAmount (static_cast<double> (amount))
    {
        for (int k = 0; k < numStages; ++k)
            stages[k] = AllpassLanes<Lanes>::load (memories.left[k], memories.right[k]);
    }

    void saveTo (StageMemories<numStages>& memories, double& feedbackLeft, double& feedbackRight) const noexcept
    {
        for (int k = 0; k < numStages; ++k)
            stages[k].save (memories.left[k], memories.right[k]);
        saveRepaired (feedback, feedbackLeft, feedbackRight);
    }

    AllpassLanes<Lanes> stages[numStages];
    Lanes feedback;
    const double feedbackAmount;
};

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

    WavetableTriangleOsc& sweepLfo() noexcept final { return lfo; }
    void clearStages() noexcept final { stages = {}; }
    void renderStereo (float* left, float* right, int numSamples) final;
    void renderMono (float* samples, int numSamples) final;

    Lfo lfo;
    StageMemories<numStages> stages;
};

template <class Model, class Lfo, int stageCount, PhaserModel::InputFilter filter>
PhaserChainModel<Model, Lfo, stageCount, filter>::PhaserChainModel (const char* modelName) : PhaserModel (modelName, filter)
{
    clearState();
    initialise();
}

template <class Model, class Lfo, int stageCount, PhaserModel::InputFilter filter>
void PhaserChainModel<Model, Lfo, stageCount, filter>::renderStereo (float* left, float* right, int numSamples)
{
    renderWithChain<Model::template Chain, filter == InputFilter::highpass> (static_cast<Model&> (*this), left, right, numSamples);
}

template <class Model, class Lfo, int stageCount, PhaserModel::InputFilter filter>
void PhaserChainModel<Model, Lfo, stageCount, filter>::renderMono (float* samples, int numSamples)
{
    renderWithChain<Model::template Chain, filter == InputFilter::highpass> (static_cast<Model&> (*this), samples, nullptr, numSamples);
}

} // namespace zr4172
