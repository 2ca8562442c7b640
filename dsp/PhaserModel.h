// Strovia ZR4172 — what the three phaser models share: parameters, bypass crossfade, LFO rate,
// sweep range and its glides, and the output stage around each model's chain.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dsp/ModuleFramework.h"
#include "dsp/OnePoleFilters.h"
#include "dsp/SmoothVolume.h"
#include "dsp/WavetableOsc.h"

#include <memory>

namespace zr4172
{

/** What the three phaser models share: parameter fields (index map in ModelParameter), the
    bypass crossfade, the LFO rate, the sweep mapping with the glide of a moved depth, feedback
    or mix, the output stage and the preparation sequence. Subclasses add their all-pass chain.
    Samples are floats at the interface and doubles inside; coefficients are single precision.
    The processor calls it from its audio thread only, including the reset and prepare of a
    model a type switch brings in. */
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
    void setFirstHostTempo (float bpm) override;

    void processStereo (float* left, float* right, int numSamples) override;
    void processMono (float* samples, int numSamples) override;
    void processRouted (float* left, float* right, int numSamples) override;

    void updateBypassState();
    void updateRate();
    virtual void updateSweepRange() = 0;
    void setStereo (bool on);

    /** Where the model's own dry/wet crossfade stands. */
    enum class BypassState
    {
        bypassed = 0,
        fadingIn = 1,
        active = 2,
        fadingOut = 3
    };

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

    // The pure ones are written once for all models by PhaserChainModel; Phaser100 adds its
    // fixed stages through the other two.
    virtual WavetableTriangleOsc& sweepLfo() noexcept = 0;
    virtual const WavetableTriangleOsc& sweepLfo() const noexcept = 0;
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
        shared,   // one LFO value and the left smoother state for both channels
        spread,   // the right channel half a cycle away, through the right smoother state
        rejoining // stereo just switched off: the right state glides onto the shared sweep
    };

    // The kernel templates below are defined in dsp/PhaserKernel.h, which only the models'
    // own sources include.

    /** Runs one block through the shared per-sample frame around a model's chain:
        input high-pass, LFO and smoother, sweep mapping, chain.process (x, a), dry/wet mix,
        output high-pass, gain, float conversion. Mono when Lanes is MonoLane (right unused).
        With gliding, the sweep range, feedback and mix take one glide step per sample. */
    template <class Lanes, Sweep sweep, bool filterInput, bool gliding, class Chain>
    void runKernel (float* left, float* right, int numSamples, WavetableTriangleOsc& lfo, Chain& chain) noexcept;

    /** The gliding kernel for what remains of a glide, the steady one for the rest: without a
        glide a block computes exactly what it would if the values had never moved. */
    template <class Lanes, Sweep sweep, bool filterInput, class Chain>
    void runBlock (float* left, float* right, int numSamples, WavetableTriangleOsc& lfo, Chain& chain) noexcept;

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
    /** The tests look at the audio thread's state through this. */
    friend struct ModelProbe;

    float getMinCoefficient() const noexcept { return minCoefficient; }
    float getMaxCoefficient() const noexcept { return maxCoefficient; }
    float getCoefficientRange() const noexcept { return coefficientRange; }
    /** The swept coefficient where the smoothed LFO is at −1. */
    float getLowestCoefficient() const noexcept { return minCoefficient - coefficientRange; }
    float getSweepDepth() const noexcept { return sweepDepth; }
    BypassState getBypassState() const noexcept { return bypassState; }
    float getWetGain() const noexcept { return wetGain; }
    float getDryGain() const noexcept { return dryGain; }
    int getFadeLength() const noexcept { return fadeLength; }
    const SmoothVolume& getGain() const noexcept { return gain; }
    const OnePole& getLfoSmoother() const noexcept { return lfoSmoother; }
    const WavetableTriangleOsc& getLfo() const noexcept { return sweepLfo(); }

    /** Samples over which a moved depth, feedback or mix glides into the audio: the sample-rate
        band's ramp length, like the level ramp and the LFO's rate glide (2048 at 44.1 and
        48 kHz, about 45 ms). A host sending a new value with every block then draws one
        continuous curve instead of a staircase, and even a jump of the depth from one end to
        the other, which moves the 10-stage model's phase by several radians, keeps its steepest
        step within 1.3 times that of the steady sound (a quarter of this length gave 1.7). */
    int getGlideLength() const noexcept { return glideLength; }
    /** True while the sweep range, feedback or mix that the audio uses still glides. */
    bool isGliding() const noexcept { return glideSamplesLeft > 0; }

    /** The settings the audio follows: sweep range, feedback and mix. */
    struct SweepValues
    {
        float minimum = 0.0f;
        float range = 0.0f;
        float feedback = 0.0f;
        float mix = 0.0f;

        bool operator== (const SweepValues& other) const noexcept
        {
            return minimum == other.minimum && range == other.range && feedback == other.feedback && mix == other.mix;
        }
    };

    SweepValues settingsToFollow() const noexcept
    {
        return { minCoefficient, coefficientRange, feedbackAmount, mixAmount };
    }

    /** The same as the per-sample loop reads them: the range as floats, feedback and the two
        mix shares as doubles. */
    struct KernelValues
    {
        float minimum = 0.0f;
        float range = 0.0f;
        double feedback = 0.0;
        double dryShare = 1.0;
        double wetShare = 0.0;
    };

    /** Starts a glide when the settings differ from where the last one was heading. */
    void followSettings() noexcept;
    void landGlide() noexcept;
    static KernelValues kernelValuesFor (const SweepValues& values) noexcept;

    /** Ends the glide of the right sweep onto the shared one once they meet. */
    void finishRejoining() noexcept;

    /** The bypass state machine around the chain; mono when right is null. */
    void processBlock (float* left, float* right, int numSamples);
    void advanceCrossfade() noexcept;

    const InputFilter inputFilter;
    bool vectorised = true;
    bool rightSweepRejoining = false;

    // What the audio uses (live), where it heads and the per-sample step on the way. The
    // settings are read here at the start of a block only, so the audio thread alone moves them.
    SweepValues glideTarget;
    KernelValues live, glideStep;
    int glideLength = 2048;
    int glideSamplesLeft = 0;
    const juce::String stereoMessage { "ModuleViewController arrangeModelInputsOutputs" };
};

} // namespace zr4172
