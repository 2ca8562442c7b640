// Strovia ZR4172 — what the three phaser models share: parameters, bypass crossfade, LFO rate,
// sweep range and its glides, and the output stage around each model's chain.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dsp/PhaserModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zr4172
{
namespace
{
struct ModelParameterInfo
{
    const char* name;
    float defaultValue;
};

constexpr ModelParameterInfo modelParameterTable[numModelParameters] = {
    { "Bypass", 1.0f }, { "Rate", 0.5f },  { "RateSync", 0.5f }, { "DepthType", 0.5f }, { "Feedback", 0.5f },
    { "Mix", 0.5f },    { "Level", 0.5f }, { "StereoOn", 1.0f }, { "SyncOn", 0.0f },
};

// No design equation reaches this at a supported sample rate (the highest end, at 384 kHz, is
// about 0.998); it only keeps nonsense rates from producing an unstable or non-finite stage.
constexpr float coefficientLimit = 0.9999f;

float limitedCoefficient (float c) noexcept
{
    return c > -coefficientLimit ? (c < coefficientLimit ? c : coefficientLimit) : -coefficientLimit;
}
} // namespace

PhaserModel::PhaserModel (const char* modelName, InputFilter filter) : inputFilter (filter)
{
    name = modelName;
    parameters = std::make_unique<float[]> (numModelParameters);
    parameterCount = numModelParameters;

    for (int i = 0; i < numModelParameters; ++i)
        setParameter (i, getParameterDefault (i));
}

void PhaserModel::setSampleRate (float newSampleRate)
{
    ModuleModel::setSampleRate (newSampleRate);
    sweepLfo().setSampleRate (newSampleRate);
    lfoSmoother.setSampleRate (newSampleRate);
    if (inputFilter == InputFilter::highpass)
        inputHighpass.setSampleRate (newSampleRate);
    outputHighpass.setSampleRate (newSampleRate);
    gain.setSampleRate (newSampleRate);
}

void PhaserModel::clearState()
{
    sweepLfo().clearState();
    lfoSmoother.clearState();
    if (inputFilter == InputFilter::highpass)
        inputHighpass.clearState();
    outputHighpass.clearState();
    clearStages();
    feedbackLeft = feedbackRight = 0.0;
    rightSweepRejoining = false;
}

void PhaserModel::initialise()
{
    sweepLfo().initialise();
    lfoSmoother.initialise();
    if (inputFilter == InputFilter::highpass)
        inputHighpass.initialise();
    outputHighpass.initialise();
    gain.initialise();
    initialiseStages();
}

void PhaserModel::update()
{
    updateBypassState();
    updateRate();
    lfoSmoother.update();
    outputHighpass.update();
    gain.startRamp();
    updateSweepRange();
}

void PhaserModel::setParameter (int index, float value)
{
    if (index < 0 || index >= parameterCount)
        return;

    parameters[index] = value;

    // Hosts and automation can send anything: a NaN counts as the default and everything else
    // is held to 0..1, so no derived field can leave the range the signal path is built for.
    const float v = std::isnan (value) ? getParameterDefault (index) : std::clamp (value, 0.0f, 1.0f);

    switch (index)
    {
        case modelBypass: effectOn = v > 0.0f; break;
        case modelRate: rateValue = v; break;
        case modelRateSync: rateSyncValue = v; break;
        case modelDepthType: sweepDepth = 0.5f * v + 0.5f; break;
        case modelFeedback: feedbackAmount = v; break;
        case modelMix: mixAmount = v; break;
        case modelLevel:
            levelGain = 2.0f * v;
            gain.setTargetGain (levelGain);
            break;
        case modelStereoOn: setStereo (v > 0.0f); break;
        case modelSyncOn: syncOn = v > 0.0f; break;
        default: break;
    }
}

void PhaserModel::updateParameter (int index)
{
    switch (index)
    {
        case modelBypass: updateBypassState(); break;
        case modelRate:
        case modelRateSync:
        case modelSyncOn: updateRate(); break;
        case modelDepthType: updateSweepRange(); break;
        case modelLevel: gain.startRamp(); break;
        default: break;
    }
}

float PhaserModel::getParameterDefault (int index) const
{
    return index >= 0 && index < numModelParameters ? modelParameterTable[index].defaultValue : 0.0f;
}

const char* PhaserModel::getParameterName (int index) const
{
    return index >= 0 && index < numModelParameters ? modelParameterTable[index].name : "";
}

void PhaserModel::setMaxBlockSize (int numSamples)
{
    maxBlockSize = std::max (numSamples, 0);
    dryBufferLeft.reset();
    dryBufferRight.reset();
    if (maxBlockSize > 0)
    {
        dryBufferLeft = std::make_unique<float[]> (static_cast<size_t> (maxBlockSize));
        dryBufferRight = std::make_unique<float[]> (static_cast<size_t> (maxBlockSize));
    }
}

void PhaserModel::prepare()
{
    lastEffectOn = effectOn;
    bypassState = effectOn ? BypassState::active : BypassState::bypassed;
    wetGain = effectOn ? 1.0f : 0.0f;
    dryGain = effectOn ? 0.0f : 1.0f;

    fadeLength = rampLengthForSampleRate (sampleRate);
    fadeStep = 1.0f / static_cast<float> (fadeLength);

    prepareFixedStages();

    if (inputFilter == InputFilter::highpass)
        inputHighpass.setCutoff (33.0f);
    outputHighpass.setCutoff (22.575f);
    lfoSmoother.setCutoff (200.0f);

    setStereo (stereoOn);
    gain.setTargetGain (levelGain);
    update();
    sweepLfo().jumpToTargetRate();

    glideLength = rampLengthForSampleRate (sampleRate);
    glideTarget = settingsToFollow();
    landGlide();
}

void PhaserModel::setFirstHostTempo (float bpm)
{
    // Hosts tell the tempo with the first block, after preparing: until then a synced sweep
    // ran at the default tempo, and gliding from there would start every playback off the beat.
    setTempo (bpm);
    if (syncOn)
    {
        lastSyncTempo = tempo;
        updateRate();
        sweepLfo().jumpToTargetRate();
    }
}

void PhaserModel::updateBypassState()
{
    if (effectOn != lastEffectOn)
    {
        bypassState = effectOn ? BypassState::fadingIn : BypassState::fadingOut;
        lastEffectOn = effectOn;
    }
}

void PhaserModel::updateRate()
{
    float hz = syncOn ? syncRateHz (rateSyncValue, tempo) : freeRateHz (rateValue);
    // Written so that a NaN (a host tempo of 0 or NaN) also lands on the slowest rate.
    if (! (hz >= lowestRateHz))
        hz = lowestRateHz;

    WavetableTriangleOsc& lfo = sweepLfo();
    lfo.setFrequency (hz);
    lfo.update();
}

void PhaserModel::setStereo (bool on)
{
    // A stereo switch must not make the right channel's coefficient jump (an audible click):
    // switched on, the right sweep starts from the shared one and moves away through its
    // smoother; switched off, it glides back through the smoother before it freezes.
    if (on && ! stereoOn)
    {
        lfoSmoother.stateRight = lfoSmoother.stateLeft;
        rightSweepRejoining = false;
    }
    else if (! on && stereoOn)
    {
        rightSweepRejoining = lfoSmoother.stateRight != lfoSmoother.stateLeft;
    }

    stereoOn = on;
    if (getNumInputs() == 1)
    {
        stereoActive = stereoOn;
        if (stereoActive != lastNotified)
        {
            // The message string is built once: with no listener this sends without allocating.
            sendActionMessage (stereoMessage);
            lastNotified = stereoActive;
        }
    }
    else
    {
        lastNotified = ! stereoActive;
    }
}

void PhaserModel::finishRejoining() noexcept
{
    // Below this the two coefficients differ by less than a part in 10^9 of the sweep range.
    if (std::abs (lfoSmoother.stateRight - lfoSmoother.stateLeft) <= 1.0e-9)
    {
        lfoSmoother.stateRight = lfoSmoother.stateLeft;
        rightSweepRejoining = false;
    }
}

void PhaserModel::followSettings() noexcept
{
    const SweepValues target = settingsToFollow();
    if (target == glideTarget)
        return;

    // A change during a glide starts the next one from the values reached.
    glideTarget = target;
    const KernelValues end = kernelValuesFor (target);
    const float inverseLength = 1.0f / static_cast<float> (glideLength); // exact: a power of two
    const double inverse = static_cast<double> (inverseLength);
    glideStep = { (end.minimum - live.minimum) * inverseLength, (end.range - live.range) * inverseLength,
                  (end.feedback - live.feedback) * inverse, (end.dryShare - live.dryShare) * inverse,
                  (end.wetShare - live.wetShare) * inverse };
    glideSamplesLeft = glideLength;
}

void PhaserModel::landGlide() noexcept
{
    // The summed steps end within rounding of the target; the steady sound needs it exactly.
    live = kernelValuesFor (glideTarget);
    glideSamplesLeft = 0;
}

PhaserModel::KernelValues PhaserModel::kernelValuesFor (const SweepValues& values) noexcept
{
    return { values.minimum, values.range, static_cast<double> (values.feedback),
             static_cast<double> (1.0f - values.mix), static_cast<double> (values.mix) };
}

void PhaserModel::setSweepEnds (float aFixed, float aVar) noexcept
{
    const float first = limitedCoefficient (aFixed);
    const float second = limitedCoefficient (aVar);
    maxCoefficient = std::max (first, second);
    minCoefficient = std::min (first, second);
    coefficientRange = maxCoefficient - minCoefficient;

    // At −1 or below the swept all-pass turns unstable: keep the top of the sweep and move its
    // centre up so that the bottom lands just inside the stable interval.
    if (minCoefficient - coefficientRange <= -1.0f)
    {
        minCoefficient = (maxCoefficient + lowestStableCoefficient) * 0.5f;
        coefficientRange = maxCoefficient - minCoefficient;
    }
}

void PhaserModel::updateSweepRangeFrom47nF (double fixedOmega, float resistance, float resistancePerDepth) noexcept
{
    const float T = 1.0f / sampleRate;
    const double tFixed = std::tan (static_cast<double> (T) * fixedOmega * 0.5);
    const double aFixed = (1.0 - tFixed) / (1.0 + tFixed);

    const float R = resistance - resistancePerDepth * sweepDepth;
    const double omega = 1.0 / (static_cast<double> (R) * 4.7e-8);
    const double tVar = std::tan (omega * static_cast<double> (T) * 0.5);
    const double aVar = (1.0 - tVar) / (1.0 + tVar);

    setSweepEnds (static_cast<float> (aFixed), static_cast<float> (aVar));
}

void PhaserModel::processStereo (float* left, float* right, int numSamples)
{
    processBlock (left, right, numSamples);
}

void PhaserModel::processMono (float* samples, int numSamples)
{
    processBlock (samples, nullptr, numSamples);
}

void PhaserModel::processBlock (float* left, float* right, int numSamples)
{
    if (numSamples > maxBlockSize)
        setMaxBlockSize (numSamples);

    if (syncOn && tempo != lastSyncTempo)
    {
        lastSyncTempo = tempo;
        updateRate();
    }

    if (bypassState == BypassState::bypassed || numSamples <= 0)
        return;

    followSettings();

    const auto render = [this, left, right, numSamples]
    {
        if (right != nullptr)
            renderStereo (left, right, numSamples);
        else
            renderMono (left, numSamples);
    };

    if (bypassState == BypassState::active)
    {
        render();
        return;
    }

    const auto bytes = sizeof (float) * static_cast<size_t> (numSamples);
    std::memcpy (dryBufferLeft.get(), left, bytes);
    if (right != nullptr)
        std::memcpy (dryBufferRight.get(), right, bytes);
    render();

    for (int i = 0; i < numSamples; ++i)
    {
        left[i] = dryBufferLeft[i] * dryGain + left[i] * wetGain;
        if (right != nullptr)
            right[i] = dryBufferRight[i] * dryGain + right[i] * wetGain;
        advanceCrossfade();
    }
}

void PhaserModel::advanceCrossfade() noexcept
{
    if (bypassState != BypassState::fadingIn && bypassState != BypassState::fadingOut)
        return;

    const bool fadingIn = bypassState == BypassState::fadingIn;
    float& rising = fadingIn ? wetGain : dryGain;
    float& falling = fadingIn ? dryGain : wetGain;
    if (rising < 1.0f)
    {
        rising += fadeStep;
        falling -= fadeStep;
    }
    else
    {
        rising = 1.0f;
        falling = 0.0f;
        bypassState = fadingIn ? BypassState::active : BypassState::bypassed;
    }
}

void PhaserModel::processRouted (float* left, float* right, int numSamples)
{
    const auto bytes = sizeof (float) * static_cast<size_t> (std::max (numSamples, 0));

    if (getNumInputs() == 1)
    {
        if (stereoOn)
        {
            std::memcpy (right, left, bytes);
            processStereo (left, right, numSamples);
        }
        else
        {
            processMono (left, numSamples);
            std::memcpy (right, left, bytes);
        }
    }
    else if (getNumInputs() == 2)
    {
        processStereo (left, right, numSamples);
    }
}

} // namespace zr4172
