// Strovia ZR4172 — the plug-in processor: parameters, program bank and audio callback.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "processor/StroviaZR4172AudioProcessor.h"

#include "processor/PluginIdentity.h"
#include "processor/PresetFolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace zr4172;

// The indexed parameter interface is the host contract of this plug-in; the framework marks
// it deprecated but keeps it working, so the warnings are silenced for this file's calls.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
constexpr float silenceThreshold = 1.0e-15f;

/** Order in which changed values reach the models: the switches first, so that a stereo or
    sync change is in place before the rate and range that depend on it are recomputed. */
constexpr ParameterIndex forwardingOrder[] = { stereo, ParameterIndex::sync, rate, rateSync, depth, feedback, mix, level };

/** The value a model receives for a processor parameter. Switches become exactly 0 or 1.
    Hosts may send anything: NaN takes the default and the rest is kept inside 0..1, so no
    model ever reads its tables outside their range. */
float modelValueFor (int index, float value) noexcept
{
    const auto& info = parameterTable[index];
    if (info.kind == ParameterKind::onOffSwitch)
        return value > 0.0f ? 1.0f : 0.0f;
    if (std::isnan (value))
        return info.defaultValue;
    return std::clamp (value, 0.0f, 1.0f);
}

void copySamples (float* destination, const float* source, int numSamples) noexcept
{
    std::memcpy (destination, source, sizeof (float) * static_cast<size_t> (numSamples));
}
} // namespace

juce::String zr4172::getParameterDisplayText (int index, float value)
{
    if (! isValidParameterIndex (index))
        return {};

    switch (parameterTable[index].kind)
    {
        case ParameterKind::onOffSwitch:
            return value != 0.0f ? "On" : "Off";
        case ParameterKind::modelType:
            return value <= 0.0f ? "Type 1" : (value <= 0.5f ? "Type 2" : "Type 3");
        case ParameterKind::divisions:
        case ParameterKind::continuous:
            break;
    }

    // Half up at the second decimal; printf alone would round the binary value to even.
    const double hundredths = std::floor (static_cast<double> (value) * 1000.0 + 0.5);
    return juce::String (hundredths / 100.0, 2);
}

//==============================================================================
StroviaZR4172AudioProcessor::StroviaZR4172AudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    initialiseProgramBank();
}

StroviaZR4172AudioProcessor::~StroviaZR4172AudioProcessor() = default;

const juce::String StroviaZR4172AudioProcessor::getName() const
{
    return identity::pluginName;
}

juce::AudioProcessorEditor* StroviaZR4172AudioProcessor::createEditor()
{
    return editorFactory != nullptr ? editorFactory (*this) : nullptr;
}

bool StroviaZR4172AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Mono or stereo on each side; the callback reads channel 0 and, when present, channel 1.
    const auto in = layouts.getMainInputChannels();
    const auto out = layouts.getMainOutputChannels();
    return (in == 1 || in == 2) && (out == 1 || out == 2);
}

const juce::String StroviaZR4172AudioProcessor::getInputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

const juce::String StroviaZR4172AudioProcessor::getOutputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

//==============================================================================
// Parameters and program bank

void StroviaZR4172AudioProcessor::initialiseProgramBank()
{
    currentProgram.store (0, std::memory_order_relaxed);

    for (auto& program : programs)
    {
        program.activeChannel.store (0, std::memory_order_relaxed);
        for (int channel = 0; channel < numChannels; ++channel)
        {
            program.presetPath[channel] = "Init.szrp";
            for (int i = 0; i < numParameters; ++i)
                program.values[channel][i].store (parameterTable[i].defaultValue, std::memory_order_relaxed);
        }
    }

    for (int i = 0; i < numParameters; ++i)
        currentValues[i].store (parameterTable[i].defaultValue, std::memory_order_relaxed);
}

const juce::String StroviaZR4172AudioProcessor::getParameterName (int index)
{
    return isValidParameterIndex (index) ? parameterTable[index].id : "";
}

juce::String StroviaZR4172AudioProcessor::getParameterID (int index)
{
    // Formats that key parameters by id (LV2) would otherwise see ten equal ids.
    return getParameterName (index);
}

float StroviaZR4172AudioProcessor::getParameter (int index)
{
    if (! isValidParameterIndex (index))
        return 0.0f;

    const auto& program = programs[currentProgram.load (std::memory_order_relaxed)];
    return program.values[program.activeChannel.load (std::memory_order_relaxed)][index].load (std::memory_order_relaxed);
}

float StroviaZR4172AudioProcessor::getParameterDefaultValue (int index)
{
    return isValidParameterIndex (index) ? parameterTable[index].defaultValue : 0.0f;
}

const juce::String StroviaZR4172AudioProcessor::getParameterText (int index)
{
    if (! isValidParameterIndex (index))
        return {};
    return getParameterDisplayText (index, currentValues[index].load (std::memory_order_relaxed));
}

void StroviaZR4172AudioProcessor::storeValue (int index, float value)
{
    auto& program = programs[currentProgram.load (std::memory_order_relaxed)];
    program.values[program.activeChannel.load (std::memory_order_relaxed)][index].store (value, std::memory_order_relaxed);
    currentValues[index].store (value, std::memory_order_relaxed);
}

void StroviaZR4172AudioProcessor::setParameter (int index, float value)
{
    if (! isValidParameterIndex (index))
        return;

    storeValue (index, value);
    parametersChanged.store (true, std::memory_order_relaxed);

    // Hosts deliver automation on the audio thread too, so the type switch is only
    // requested here; the audio callback times the delay and performs it.
    if (index == phaserType)
        typeRequestCount.fetch_add (1, std::memory_order_relaxed);
}

void StroviaZR4172AudioProcessor::setParameterAndNotifyHost (int index, float value)
{
    setParameterNotifyingHost (index, value);
}

void StroviaZR4172AudioProcessor::setCurrentProgram (int index)
{
    if (static_cast<unsigned> (index) >= static_cast<unsigned> (numPrograms))
        return;

    currentProgram.store (index, std::memory_order_relaxed);
    const auto& program = programs[index];
    const int channel = program.activeChannel.load (std::memory_order_relaxed);

    for (int i = 0; i < numParameters; ++i)
    {
        const float value = program.values[channel][i].load (std::memory_order_relaxed);
        setParameter (i, value);
        sendParamChangeMessageToListeners (i, value);
    }

    parametersChanged.store (true, std::memory_order_relaxed);
    channelChanged.store (true, std::memory_order_relaxed);
    presetChanged.store (true, std::memory_order_relaxed);
}

const juce::String StroviaZR4172AudioProcessor::getProgramName (int index)
{
    if (static_cast<unsigned> (index) >= static_cast<unsigned> (numPrograms))
        return {};

    const auto& program = programs[index];
    return presetNameFromPath (program.presetPath[program.activeChannel.load (std::memory_order_relaxed)]);
}

juce::String StroviaZR4172AudioProcessor::getCurrentPresetPath() const
{
    return getChannelPresetPath (getActiveChannel());
}

juce::String StroviaZR4172AudioProcessor::getChannelPresetPath (int channel) const
{
    if (static_cast<unsigned> (channel) >= static_cast<unsigned> (numChannels))
        return {};
    return programs[currentProgram.load (std::memory_order_relaxed)].presetPath[channel];
}

void StroviaZR4172AudioProcessor::setCurrentPresetPath (const juce::String& path)
{
    auto& program = programs[currentProgram.load (std::memory_order_relaxed)];
    program.presetPath[program.activeChannel.load (std::memory_order_relaxed)] = path;
}

int StroviaZR4172AudioProcessor::getActiveChannel() const
{
    return programs[currentProgram.load (std::memory_order_relaxed)].activeChannel.load (std::memory_order_relaxed);
}

void StroviaZR4172AudioProcessor::setActiveChannel (int channel)
{
    if (static_cast<unsigned> (channel) >= static_cast<unsigned> (numChannels))
        return;
    programs[currentProgram.load (std::memory_order_relaxed)].activeChannel.store (channel, std::memory_order_relaxed);
}

void StroviaZR4172AudioProcessor::copyChannel (int from, int to)
{
    if (static_cast<unsigned> (from) >= static_cast<unsigned> (numChannels)
        || static_cast<unsigned> (to) >= static_cast<unsigned> (numChannels))
        return;

    auto& program = programs[currentProgram.load (std::memory_order_relaxed)];
    for (int i = 0; i < numParameters; ++i)
        program.values[to][i].store (program.values[from][i].load (std::memory_order_relaxed), std::memory_order_relaxed);
}

//==============================================================================
// Audio

void StroviaZR4172AudioProcessor::prepareToPlay (double sampleRate, int estimatedSamplesPerBlock)
{
    currentSampleRate = std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : 44100.0;
    rampLength = rampLengthForSampleRate (currentSampleRate);
    bypassRampPosition = rampLength;

    bufferCapacity = std::max (16384, estimatedSamplesPerBlock);
    for (auto* buffer : { &dryLeft, &dryRight, &switchLeft, &switchRight })
        buffer->assign (static_cast<size_t> (bufferCapacity), 0.0f);

    for (auto* model : models)
    {
        model->setSampleRate (static_cast<float> (currentSampleRate));
        model->setMaxBlockSize (bufferCapacity);
    }

    resetProcessingState();
}

void StroviaZR4172AudioProcessor::releaseResources()
{
    for (auto* buffer : { &dryLeft, &dryRight, &switchLeft, &switchRight })
    {
        buffer->clear();
        buffer->shrink_to_fit();
    }
    bufferCapacity = 0;
}

void StroviaZR4172AudioProcessor::resetProcessingState()
{
    effectOn = currentValues[onBypass].load (std::memory_order_relaxed) > 0.0f;
    bypassStep = 0.0f;
    bypassRampPosition = rampLength;
    bypassGain = bypassTarget = effectOn ? 1.0f : 0.0f;

    const int type = modelIndexForTypeValue (currentValues[phaserType].load (std::memory_order_relaxed));
    typeSwitchActive = false;
    typeSwitchFade = 1.0f;
    typeSwitchStep = 0.0f;
    runningType = targetType = type;
    seenTypeRequestCount = typeRequestCount.load (std::memory_order_relaxed);
    typeRequestPending = false;
    samplesSinceTypeRequest = 0.0;

    for (auto* model : models)
    {
        model->reset();
        model->setParameter (modelBypass, 1.0f);
    }

    updateTempo();

    for (const auto index : { rate, rateSync, depth, feedback, mix, level, stereo, ParameterIndex::sync })
    {
        const float value = modelValueFor (index, currentValues[index].load (std::memory_order_relaxed));
        for (auto* model : models)
            model->setParameter (parameterTable[index].modelIndex, value);
        forwardedValues[index] = value;
    }

    for (auto* model : models)
        model->prepare();
}

void StroviaZR4172AudioProcessor::updateTempo()
{
    auto* host = getPlayHead();
    if (host == nullptr)
        return;

    const auto position = host->getPosition();
    if (! position.hasValue())
        return;

    const auto bpm = position->getBpm();
    if (! bpm.hasValue())
        return;

    // Stopped hosts may report 0 or garbage; the models keep the last good tempo then.
    const auto tempo = static_cast<float> (*bpm);
    if (! std::isfinite (tempo) || tempo <= 0.0f || tempo == lastTempo)
        return;

    lastTempo = tempo;
    for (auto* model : models)
        model->setTempo (tempo);
}

void StroviaZR4172AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int numBufferChannels = buffer.getNumChannels();
    if (numSamples <= 0 || numBufferChannels == 0 || bufferCapacity == 0)
        return;

    const bool stereoIn = getTotalNumInputChannels() > 1 && numBufferChannels > 1;
    const bool stereoOut = getTotalNumOutputChannels() > 1 && numBufferChannels > 1;
    float* left = buffer.getWritePointer (0);
    float* right = (stereoIn || stereoOut) ? buffer.getWritePointer (1) : nullptr;

    if (stereoOut && ! stereoIn)
        copySamples (right, left, numSamples);

    effectOn = currentValues[onBypass].load (std::memory_order_relaxed) > 0.0f;

    if (! effectOn && bypassGain < silenceThreshold)
    {
        // Fully off: nothing runs but the bookkeeping of a requested model change.
        takeUpTypeRequest (numSamples);
        return;
    }

    updateTempo();

    // Hosts may exceed the block size they announced; such a block goes through in pieces
    // that fit the buffers made in prepareToPlay.
    for (int offset = 0; offset < numSamples; offset += bufferCapacity)
    {
        const int length = std::min (bufferCapacity, numSamples - offset);
        processChunk (left + offset, right != nullptr ? right + offset : nullptr, length, stereoIn, stereoOut);
    }
}

void StroviaZR4172AudioProcessor::processChunk (float* left, float* right, int numSamples, bool stereoIn, bool stereoOut)
{
    copySamples (dryLeft.data(), left, numSamples);
    if (stereoIn || stereoOut)
        copySamples (dryRight.data(), right, numSamples);

    takeUpTypeRequest (numSamples);
    const bool switching = typeSwitchActive;
    const int incoming = targetType;

    forwardChangedParameters (incoming);

    if (switching)
    {
        copySamples (switchLeft.data(), left, numSamples);
        if (stereoOut)
            copySamples (switchRight.data(), right, numSamples);
    }

    if (stereoOut)
        models[static_cast<size_t> (runningType)]->processStereo (left, right, numSamples);
    else
        models[static_cast<size_t> (runningType)]->processMono (left, numSamples);

    if (switching)
    {
        auto* incomingModel = models[static_cast<size_t> (incoming)];
        if (stereoOut)
            incomingModel->processStereo (switchLeft.data(), switchRight.data(), numSamples);
        else
            incomingModel->processMono (switchLeft.data(), numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            if (typeSwitchFade > silenceThreshold)
                typeSwitchFade += typeSwitchStep;

            if (typeSwitchFade <= silenceThreshold)
            {
                typeSwitchFade = 0.0f;
                typeSwitchActive = false;
                runningType = incoming;
            }

            const float fade = typeSwitchFade;
            left[i] = (1.0f - fade) * switchLeft[static_cast<size_t> (i)] + fade * left[i];
            if (stereoOut)
                right[i] = (1.0f - fade) * switchRight[static_cast<size_t> (i)] + fade * right[i];
        }
    }

    const float target = effectOn ? 1.0f : 0.0f;
    if (target != bypassTarget)
    {
        bypassTarget = target;
        bypassRampPosition = 0;
        bypassStep = (target - bypassGain) * (1.0f / static_cast<float> (rampLength));
    }

    for (int i = 0; i < numSamples; ++i)
    {
        if (bypassRampPosition < rampLength)
        {
            ++bypassRampPosition;
            bypassGain += bypassStep;
            if (bypassGain > 1.0f)
                bypassGain = 1.0f;
            else if (bypassGain < silenceThreshold)
                bypassGain = 0.0f;

            // A ramp that reversed midway accumulates rounding; land exactly on the target so
            // that "fully off" is reached and the models stop.
            if (bypassRampPosition == rampLength)
                bypassGain = bypassTarget;
        }

        const float gain = bypassGain;
        left[i] = (1.0f - gain) * dryLeft[static_cast<size_t> (i)] + gain * left[i];
        if (stereoOut)
            right[i] = (1.0f - gain) * dryRight[static_cast<size_t> (i)] + gain * right[i];
    }
}

void StroviaZR4172AudioProcessor::forwardChangedParameters (int activeModel)
{
    for (const auto index : forwardingOrder)
    {
        const float value = modelValueFor (index, currentValues[index].load (std::memory_order_relaxed));
        if (value == forwardedValues[index])
            continue;

        const int modelIndex = parameterTable[index].modelIndex;
        for (auto* model : models)
            model->setParameter (modelIndex, value);
        models[static_cast<size_t> (activeModel)]->updateParameter (modelIndex);
        forwardedValues[index] = value;
    }
}

void StroviaZR4172AudioProcessor::takeUpTypeRequest (int numSamples)
{
    const auto requests = typeRequestCount.load (std::memory_order_relaxed);
    if (requests != seenTypeRequestCount)
    {
        // Every change restarts the delay, so a sweep of the selector switches once, at the end.
        seenTypeRequestCount = requests;
        typeRequestPending = true;
        samplesSinceTypeRequest = 0.0;
    }

    if (! typeRequestPending)
        return;

    if (samplesSinceTypeRequest < typeSwitchDelaySeconds * currentSampleRate)
    {
        samplesSinceTypeRequest += numSamples;
        return;
    }

    const int type = modelIndexForTypeValue (currentValues[phaserType].load (std::memory_order_relaxed));

    if (! effectOn && bypassGain < silenceThreshold)
    {
        // Nothing is audible, so the new model takes over at once.
        typeSwitchActive = false;
        typeSwitchFade = 0.0f;
        if (type != runningType)
        {
            models[static_cast<size_t> (type)]->reset();
            models[static_cast<size_t> (type)]->prepare();
        }
        runningType = targetType = type;
        typeRequestPending = false;
        return;
    }

    if (beginTypeSwitch (type))
        typeRequestPending = false;
}

bool StroviaZR4172AudioProcessor::beginTypeSwitch (int newType)
{
    if (! typeSwitchActive)
    {
        if (newType != runningType)
        {
            typeSwitchFade = 1.0f;
            typeSwitchStep = (0.0f - 1.0f) * (1.0f / static_cast<float> (rampLength));
            models[static_cast<size_t> (newType)]->reset();
            models[static_cast<size_t> (newType)]->prepare();
            typeSwitchActive = true;
        }
        targetType = newType;
        return true;
    }

    if (newType == targetType)
        return true;

    if (newType == runningType)
    {
        // Back to the model still heard: both keep running and the fade turns around where it
        // is. Resetting the audible model would click.
        std::swap (runningType, targetType);
        typeSwitchFade = 1.0f - typeSwitchFade;

        // The model fading back in missed the updates made while it was on its way out.
        auto* model = models[static_cast<size_t> (targetType)];
        for (const auto index : { modelRate, modelDepthType, modelLevel })
            model->updateParameter (index);
        return true;
    }

    // A third model waits until the running fade is complete, then fades in from there.
    return false;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
