// Strovia ZR4172 — the per-sample frame around a phaser model's chain: input high-pass, LFO and
// smoother, sweep mapping, dry/wet mix, output high-pass and gain, on mono or stereo lanes.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Only the models' own source files include this: each compiles its kernels once, in the
// explicit instantiation its header declares extern.

#include "dsp/PhaserModel.h"
#include "dsp/SampleLanes.h"

#include <algorithm>
#include <type_traits>

namespace zr4172
{

// Takes copies of the filter states, the sweep values and the chain into locals, runs every sample
// through them, and then writes the states back. Non-finite filter memories come back as 0. The
// gliding instantiation also writes the glided values back into live.
template <class Lanes, PhaserModel::Sweep sweep, bool filterInput, bool gliding, class Chain>
void PhaserModel::runKernel (float* __restrict left, float* __restrict right, int numSamples, WavetableTriangleOsc& lfo,
                             Chain& blockChain) noexcept
{
    // A local copy that nothing else can reach stays in registers; the caller's is written back.
    Chain chain = blockChain;
    Lanes inputState = Lanes::make (inputHighpass.stateLeft, inputHighpass.stateRight);
    Lanes outputState = Lanes::make (outputHighpass.stateLeft, outputHighpass.stateRight);
    Lanes smootherPair = Lanes::make (lfoSmoother.stateLeft, lfoSmoother.stateRight);
    // The shared sweep steps only this scalar copy of the left smoother state, so the right state
    // stays where it was in every shared block.
    double smootherLeft = lfoSmoother.stateLeft;
    float minimum = live.minimum;
    float range = live.range;
    // Held in lanes, so that neither path broadcasts them per sample.
    Lanes dryShare = Lanes::make (live.dryShare, live.dryShare);
    Lanes wetShare = Lanes::make (live.wetShare, live.wetShare);
    chain.feedbackAmount = Lanes::make (live.feedback, live.feedback);
    // The glide steps are read only when gliding is true. In the steady instantiation they are
    // unused, and the attribute silences the warning.
    [[maybe_unused]] const Lanes feedbackStep = Lanes::make (glideStep.feedback, glideStep.feedback);
    [[maybe_unused]] const Lanes dryStep = Lanes::make (glideStep.dryShare, glideStep.dryShare);
    [[maybe_unused]] const Lanes wetStep = Lanes::make (glideStep.wetShare, glideStep.wetShare);

    for (int i = 0; i < numSamples; ++i)
    {
        if constexpr (gliding)
        {
            // Each step is added before the sample uses it. With glideLength 2048 and a minimum
            // moving from 0.2 to 0.3, each step is about 4.9e-5, and the sum lands within rounding
            // of 0.3. landGlide then sets the exact value.
            minimum += glideStep.minimum;
            range += glideStep.range;
            chain.feedbackAmount = chain.feedbackAmount + feedbackStep;
            dryShare = dryShare + dryStep;
            wetShare = wetShare + wetStep;
        }

        Lanes x = Lanes::load (left, right, i);
        if constexpr (filterInput)
            x = inputHighpass.step (x, inputState);

        Lanes a;
        if constexpr (sweep == Sweep::spread)
        {
            float first, second;
            lfo.tickStereo (first, second);
            // Two LFO values go through the two smoother states, one per lane, so each channel
            // gets its own coefficient.
            a = lfoSmoother.step (Lanes::fromFloats (first, second), smootherPair).sweepCoefficient (minimum, range);
        }
        else if constexpr (sweep == Sweep::rejoining)
        {
            float u;
            lfo.tickMono (u);
            // One LFO value goes into both smoother states. The right state therefore converges on
            // the left one, and finishRejoining checks after the block whether they have met.
            a = lfoSmoother.step (Lanes::fromFloats (u, u), smootherPair).sweepCoefficient (minimum, range);
        }
        else
        {
            float u;
            lfo.tickMono (u);
            // One scalar smoother step and one mapping serve both lanes, which then get the same
            // coefficient.
            const double shared = MonoLane { lfoSmoother.step (static_cast<double> (u), smootherLeft) }
                                      .sweepCoefficient (minimum, range)
                                      .v;
            a = Lanes::make (shared, shared);
        }

        const Lanes wet = chain.process (x, a);
        // dryShare is 1 − mix, so a mix of 0.5 gives equal halves and a mix of 1 gives the chain's
        // output alone.
        Lanes out = x * dryShare + wet * wetShare;
        out = outputHighpass.step (out, outputState);
        // nextGain is called once per sample, so a level ramp advances one step per sample.
        out = out * gain.nextGain();
        out.storeFloats (left, right, i);
    }

    // Only the smoother state that this sweep mode advanced is written back.
    if constexpr (sweep != Sweep::shared)
        smootherPair.split (lfoSmoother.stateLeft, lfoSmoother.stateRight);
    else
        lfoSmoother.stateLeft = smootherLeft;

    if constexpr (filterInput)
        saveRepaired (inputState, inputHighpass.stateLeft, inputHighpass.stateRight);
    saveRepaired (outputState, outputHighpass.stateLeft, outputHighpass.stateRight);

    if constexpr (gliding)
    {
        // Both lanes hold the same value; the left one is kept.
        double unused;
        live.minimum = minimum;
        live.range = range;
        // split needs two outputs, so the right lane goes into a discarded variable.
        chain.feedbackAmount.split (live.feedback, unused);
        dryShare.split (live.dryShare, unused);
        wetShare.split (live.wetShare, unused);
    }
    // Returns the chain's advanced memories and its glided feedback to the caller's chain.
    blockChain = chain;
}

template <class Lanes, PhaserModel::Sweep sweep, bool filterInput, class Chain>
void PhaserModel::runBlock (float* left, float* right, int numSamples, WavetableTriangleOsc& lfo, Chain& chain) noexcept
{
    // With 300 glide samples left and a 512-sample block, the first 300 samples glide and
    // landGlide fixes the end values. The other 212 samples run steady from offset 300. With 2048
    // samples left, the whole block glides and 1536 remain.
    int done = 0;
    if (glideSamplesLeft > 0)
    {
        done = std::min (glideSamplesLeft, numSamples);
        runKernel<Lanes, sweep, filterInput, true> (left, right, done, lfo, chain);
        glideSamplesLeft -= done;
        if (glideSamplesLeft == 0)
            landGlide();
    }

    if (done < numSamples)
        runKernel<Lanes, sweep, filterInput, false> (left + done, right != nullptr ? right + done : nullptr,
                                                     numSamples - done, lfo, chain);
}

template <template <class> class Chain, bool filterInput, class Model>
void PhaserModel::renderWithChain (Model& model, float* left, float* right, int numSamples) noexcept
{
    // Denormal flushing holds for the whole render and ends with this scope.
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
    // The chain loads its memories from the model here. chain.save at the end stores what every
    // kernel call in this block advanced.
    Chain<Lanes> chain (model);

    if constexpr (std::is_same_v<Lanes, MonoLane>)
    {
        runBlock<Lanes, Sweep::shared, filterInput> (left, right, numSamples, lfo, chain);
    }
    else
    {
        if (stereoOn)
        {
            runBlock<Lanes, Sweep::spread, filterInput> (left, right, numSamples, lfo, chain);
        }
        else if (rightSweepRejoining)
        {
            runBlock<Lanes, Sweep::rejoining, filterInput> (left, right, numSamples, lfo, chain);
            // Checked once per block, after the kernel has moved the right state.
            finishRejoining();
        }
        else
        {
            runBlock<Lanes, Sweep::shared, filterInput> (left, right, numSamples, lfo, chain);
        }
    }

    chain.save (model);
}

} // namespace zr4172
