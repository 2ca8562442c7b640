// Strovia ZR4172 — the plug-in processor: parameters, program bank and audio callback.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/StroviaZR4172AudioProcessor.h"

#include "processor/PatchXml.h"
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
/** The parameters that drive a model setting, in one of the two orders the models need. */
struct ForwardingOrder
{
    int indices[numParameters] {};
    int size = 0;
};

/** Preparation hands the models their settings in parameter order; a block forwards the
    switches first, so that a stereo or sync change is in place before the rate and range that
    depend on it are recomputed. Both follow from the parameter table. */
constexpr ForwardingOrder makeForwardingOrder (bool switchesFirst)
{
    ForwardingOrder order;
    for (int pass = switchesFirst ? 0 : 1; pass < 2; ++pass)
        for (int i = 0; i < numParameters; ++i)
        {
            const auto& info = parameterTable[i];
            const bool isSwitch = info.kind == ParameterKind::onOffSwitch;
            if (info.modelParameter.has_value() && (! switchesFirst || isSwitch == (pass == 0)))
                order.indices[order.size++] = i;
        }
    return order;
}

constexpr auto preparationOrder = makeForwardingOrder (false);
constexpr auto blockOrder = makeForwardingOrder (true);

/** Hosts may send blocks longer than they announced (offline bounces, some hosts when their
    buffer size changes); up to this many samples go through without splitting, and 16384
    covers the largest block sizes hosts offer. Longer ones are processed in pieces. */
constexpr int minimumBufferCapacity = 16384;

/** The value a model receives for a processor parameter. Switches become exactly 0 or 1.
    Hosts may send anything: NaN takes the default and the rest is kept inside 0..1, so no
    model ever reads its tables outside their range. */
float modelValueFor (int index, float value) noexcept
{
    const auto& info = parameterTable[index];
    if (info.kind == ParameterKind::onOffSwitch)
        return isSwitchOn (value) ? 1.0f : 0.0f;
    if (std::isnan (value))
        return info.defaultValue;
    return std::clamp (value, 0.0f, 1.0f);
}

void copySamples (float* destination, const float* source, int numSamples) noexcept
{
    std::memcpy (destination, source, sizeof (float) * static_cast<size_t> (numSamples));
}
} // namespace

//==============================================================================
StroviaZR4172AudioProcessor::StroviaZR4172AudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    outdatedChunkCheck.call = [this] { restoreProgramBeforeOutdatedChunk(); };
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
    return bank.getCurrentValue (index);
}

float StroviaZR4172AudioProcessor::getParameterDefaultValue (int index)
{
    return isValidParameterIndex (index) ? parameterTable[index].defaultValue : 0.0f;
}

const juce::String StroviaZR4172AudioProcessor::getParameterText (int index)
{
    if (! isValidParameterIndex (index))
        return {};
    return getParameterDisplayText (index, bank.getLiveValue (index));
}

void StroviaZR4172AudioProcessor::setParameter (int index, float value)
{
    if (! isValidParameterIndex (index))
        return;

    bank.storeLiveValue (index, value);
    // Release: a poll that takes this flag also sees the flags raised before it.
    parametersChanged.store (true, std::memory_order_release);

    // Hosts deliver automation on the audio thread too, so the type switch is only
    // requested here; the audio callback times the delay and performs it.
    if (index == zr4172::index (ParameterIndex::phaserType))
        modelSwitch.request();
}

void StroviaZR4172AudioProcessor::setParameterAndNotifyHost (int index, float value)
{
    setParameterNotifyingHost (index, value);
}

// The indexed gesture calls are the framework's side of this plug-in's indexed parameters.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
void StroviaZR4172AudioProcessor::beginParameterGesture (int index)
{
    if (isValidParameterIndex (index) && hostTakesGestures())
        beginParameterChangeGesture (index);
}

void StroviaZR4172AudioProcessor::endParameterGesture (int index)
{
    if (isValidParameterIndex (index) && hostTakesGestures())
        endParameterChangeGesture (index);
}

bool StroviaZR4172AudioProcessor::hostTakesGestures() const
{
    // Ardour 7 runs a Linux VST's window on a thread of its own, and a change gesture told
    // from there while a lane is in touch mode ends Ardour (its tempo map is not set up for
    // that thread). Its write mode records the window's changes without gestures.
    return ! (wrapperType == wrapperType_VST && juce::PluginHostType().isArdour());
}
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

void StroviaZR4172AudioProcessor::setCurrentProgram (int index)
{
    if (! bank.selectProgram (index))
        return;

    // The program and channel flags go up before any value does: a poll that sees a value
    // of the new program changed (the first flag it reads) must also see that the program
    // changed, or it would mark the old preset modified and miss the switch.
    channelChanged.store (true, std::memory_order_release);
    presetChanged.store (true, std::memory_order_release);

    const int channel = bank.getActiveChannel (index);
    for (int i = 0; i < numParameters; ++i)
    {
        const float value = bank.getValue (index, channel, i);
        setParameter (i, value);
        sendParamChangeMessageToListeners (i, value);
    }

    parametersChanged.store (true, std::memory_order_release);
}

const juce::String StroviaZR4172AudioProcessor::getProgramName (int index)
{
    if (! ProgramBank::isValidProgram (index))
        return {};
    return bank.getProgramName (index, bank.getActiveChannel (index));
}

juce::String StroviaZR4172AudioProcessor::getCurrentPresetPath() const
{
    return getChannelPresetPath (getActiveChannel());
}

juce::String StroviaZR4172AudioProcessor::getChannelPresetPath (int channel) const
{
    return bank.getPresetPath (bank.getCurrentProgram(), channel);
}

void StroviaZR4172AudioProcessor::setCurrentPresetPath (const juce::String& path)
{
    bank.setPresetPath (bank.getCurrentProgram(), bank.getCurrentChannel(), path);
}

int StroviaZR4172AudioProcessor::getActiveChannel() const
{
    return bank.getCurrentChannel();
}

void StroviaZR4172AudioProcessor::setActiveChannel (int channel)
{
    bank.setActiveChannel (bank.getCurrentProgram(), channel);
}

void StroviaZR4172AudioProcessor::copyChannel (int from, int to)
{
    bank.copyChannel (bank.getCurrentProgram(), from, to);
}

//==============================================================================
// Saved state

void StroviaZR4172AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    writePatchChunk (*createStateXml (false), destData);
}

void StroviaZR4172AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto document = readPatchChunk (data, sizeInBytes);
    juce::String path;
    if (const auto* preset = patch::readHostPresetDocument (document.get(), path))
        loadHostPreset (*preset, path);
    else if (document != nullptr)
        loadBankXml (document.get());
}

void StroviaZR4172AudioProcessor::loadHostPreset (const juce::XmlElement& preset, const juce::String& path)
{
    // As the window's preset menu loads a file: into the live channel, named after its path,
    // and a preset that would not load leaves the values and the name as they were. The
    // preset flag goes up before any value changes, so that the window takes the values for
    // the preset's own and marks nothing modified.
    if (! patch::isUsablePreset (&preset))
        return;
    setCurrentPresetPath (path);
    presetChanged = true;
    loadPresetXml (&preset);
    parametersChanged = true;
    updateHostDisplay();
}

void StroviaZR4172AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    writePatchChunk (*createCurrentProgramXml(), destData);
}

void StroviaZR4172AudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    outdatedChunkCheck.cancelPendingUpdate();
    auto before = takeProgramBefore();
    auto document = readPatchChunk (data, sizeInBytes);
    if (document == nullptr || ! loadCurrentProgramXml (std::move (document)))
        return;

    // Audacity hands a program chunk it took when the effect's dialog opened, then the values
    // of what the window shows now: a preset picked since would lose its name, its channel and
    // the other channel to the stale chunk. Once the host's calls have returned, a chunk whose
    // values it wrote straight back to the ones held before is taken for the outdated copy it is.
    for (int i = 0; i < numParameters; ++i)
        before.chunkValues[i] = bank.getLiveValue (i);
    if (std::equal (std::begin (before.chunkValues), std::end (before.chunkValues), std::begin (before.liveValues)))
        return;
    programBeforeChunk = std::move (before);
    outdatedChunkCheck.triggerAsyncUpdate();
}

StroviaZR4172AudioProcessor::ProgramBefore StroviaZR4172AudioProcessor::takeProgramBefore() const
{
    ProgramBefore before;
    before.program = bank.getCurrentProgram();
    before.activeChannel = bank.getActiveChannel (before.program);
    for (int channel = 0; channel < numChannels; ++channel)
    {
        before.presetPaths[channel] = bank.getPresetPath (before.program, channel);
        for (int i = 0; i < numParameters; ++i)
            before.values[channel][i] = bank.getValue (before.program, channel, i);
    }
    for (int i = 0; i < numParameters; ++i)
        before.liveValues[i] = bank.getLiveValue (i);
    return before;
}

void StroviaZR4172AudioProcessor::restoreProgramBeforeOutdatedChunk()
{
    const auto& before = programBeforeChunk;
    if (before.program != bank.getCurrentProgram())
        return;

    bool heldBefore = true, chunkStands = true;
    for (int i = 0; i < numParameters; ++i)
    {
        const float live = bank.getLiveValue (i);
        // The host writes back the values it read, which may have lost a last bit on the way.
        heldBefore = heldBefore && std::abs (live - before.liveValues[i]) < 1.0e-6f;
        chunkStands = chunkStands && std::abs (live - before.chunkValues[i]) < 1.0e-6f;
    }
    if (! heldBefore || chunkStands)
        return;

    // The live values stay as the host wrote them; the rest of the program comes back.
    bank.setActiveChannel (before.program, before.activeChannel);
    for (int channel = 0; channel < numChannels; ++channel)
    {
        bank.setPresetPath (before.program, channel, before.presetPaths[channel]);
        for (int i = 0; i < numParameters; ++i)
            bank.setValue (before.program, channel, i,
                           channel == before.activeChannel ? bank.getLiveValue (i) : before.values[channel][i]);
    }
    channelChanged.store (true, std::memory_order_release);
    presetChanged.store (true, std::memory_order_release);
    parametersChanged.store (true, std::memory_order_release);
    updateHostDisplay();
}

std::unique_ptr<juce::XmlElement> StroviaZR4172AudioProcessor::createStateXml (bool presetOnly)
{
    return presetOnly ? patch::createPresetDocument (bank) : patch::createBankDocument (bank);
}

std::unique_ptr<juce::XmlElement> StroviaZR4172AudioProcessor::createCurrentProgramXml()
{
    return patch::createProgramDocument (bank);
}

PatchLoadResult StroviaZR4172AudioProcessor::loadStateXml (std::unique_ptr<juce::XmlElement> document,
                                                           bool fromPresetFile)
{
    return fromPresetFile ? loadPresetXml (document.get()) : loadBankXml (document.get());
}

PatchLoadResult StroviaZR4172AudioProcessor::loadBankXml (const juce::XmlElement* document)
{
    const int program = patch::readBankDocument (document, bank);
    if (program >= 0)
        setCurrentProgram (program);
    return PatchLoadResult::bankLoaded;
}

PatchLoadResult StroviaZR4172AudioProcessor::loadPresetXml (const juce::XmlElement* document)
{
    return patch::readPresetDocument (document,
                                      [this] (int index, float value) { setParameterNotifyingHost (index, value); });
}

bool StroviaZR4172AudioProcessor::loadCurrentProgramXml (std::unique_ptr<juce::XmlElement> document)
{
    if (! patch::isPatchDocument (document.get()))
        return false;

    const int program = patch::readProgramDocument (document.get(), bank);
    if (program >= 0)
        setCurrentProgram (program);
    return true;
}

bool StroviaZR4172AudioProcessor::presetDiffers (std::unique_ptr<juce::XmlElement> document)
{
    return patch::presetDiffers (document.get(), bank);
}

PatchLoadResult StroviaZR4172AudioProcessor::loadPresetFile (const juce::File& file)
{
    const auto document = readPresetFile (file);
    return loadPresetXml (document.get());
}

bool StroviaZR4172AudioProcessor::presetFileDiffers (const juce::File& file)
{
    const auto document = readPresetFile (file);
    if (! patch::isUsablePreset (document.get()))
        return true;
    return patch::presetDiffers (document.get(), bank);
}

PatchLoadResult StroviaZR4172AudioProcessor::loadPresetData (const void* data, size_t sizeInBytes)
{
    const auto document = parsePatchText (data, sizeInBytes);
    return loadPresetXml (document.get());
}

bool StroviaZR4172AudioProcessor::savePresetFile (const juce::File& file)
{
    if (! isWritablePresetFile (file, getPresetFolder()))
        return false;

    auto document = createStateXml (true);
    if (! file.create())
        return false;
    return document->writeTo (file, juce::XmlElement::TextFormat());
}

//==============================================================================
// Audio

void StroviaZR4172AudioProcessor::prepareToPlay (double sampleRate, int estimatedSamplesPerBlock)
{
    currentSampleRate = std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : 44100.0;
    rampLength = rampLengthForSampleRate (currentSampleRate);

    bufferCapacity = std::max (minimumBufferCapacity, estimatedSamplesPerBlock);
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
    effectFade.reset (rampLength, isSwitchOn (bank.getLiveValue (ParameterIndex::onBypass)));
    modelSwitch.reset (currentSampleRate, rampLength,
                       modelIndexForTypeValue (bank.getLiveValue (ParameterIndex::phaserType)));

    // The processor fades the effect switch itself, against its own copy of the dry input
    // and across model changes; a model fading on its own as well would fade twice, and a
    // model switched in while "off" would start silent. So every model's own bypass stays on.
    for (auto* model : models)
    {
        model->reset();
        model->setParameter (modelBypass, 1.0f);
    }

    hostTempoKnown = false;
    heardSincePreparation = false;
    updateTempo();

    for (int k = 0; k < preparationOrder.size; ++k)
    {
        const auto index = preparationOrder.indices[k];
        const float value = modelValueFor (index, bank.getLiveValue (index));
        for (auto* model : models)
            model->setParameter (*parameterTable[index].modelParameter, value);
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
    if (! std::isfinite (tempo) || tempo <= 0.0f)
        return;

    const bool first = ! hostTempoKnown;
    hostTempoKnown = true;
    if (tempo == lastTempo)
        return;

    lastTempo = tempo;
    for (auto* model : models)
    {
        if (first)
            model->setFirstHostTempo (tempo);
        else
            model->setTempo (tempo);
    }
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

    // Hosts may set the values after preparing and before the first block (a preset applied
    // to a selection, a project's automation at its start). Nothing has been heard yet, so
    // the first block starts from them instead of gliding and crossfading from the old ones.
    if (! heardSincePreparation)
    {
        resetProcessingState();
        heardSincePreparation = true;
    }

    effectFade.setOn (isSwitchOn (bank.getLiveValue (ParameterIndex::onBypass)));

    if (effectFade.isFullyOff())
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

void StroviaZR4172AudioProcessor::processChunk (float* left, float* right, int numSamples, bool stereoIn,
                                                bool stereoOut)
{
    copySamples (dryLeft.data(), left, numSamples);
    if (stereoIn || stereoOut)
        copySamples (dryRight.data(), right, numSamples);

    takeUpTypeRequest (numSamples);
    const bool switching = modelSwitch.isFading();
    const int incoming = modelSwitch.target();

    forwardChangedParameters (incoming);

    if (switching)
    {
        copySamples (switchLeft.data(), left, numSamples);
        if (stereoOut)
            copySamples (switchRight.data(), right, numSamples);
    }

    auto& running = model (modelSwitch.running());
    if (stereoOut)
        running.processStereo (left, right, numSamples);
    else
        running.processMono (left, numSamples);

    if (switching)
    {
        auto& incomingModel = model (incoming);
        if (stereoOut)
            incomingModel.processStereo (switchLeft.data(), switchRight.data(), numSamples);
        else
            incomingModel.processMono (switchLeft.data(), numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            const float fade = modelSwitch.nextFade();
            left[i] = (1.0f - fade) * switchLeft[static_cast<size_t> (i)] + fade * left[i];
            if (stereoOut)
                right[i] = (1.0f - fade) * switchRight[static_cast<size_t> (i)] + fade * right[i];
        }
    }

    effectFade.follow();
    for (int i = 0; i < numSamples; ++i)
    {
        const float gain = effectFade.nextGain();
        left[i] = (1.0f - gain) * dryLeft[static_cast<size_t> (i)] + gain * left[i];
        if (stereoOut)
            right[i] = (1.0f - gain) * dryRight[static_cast<size_t> (i)] + gain * right[i];
    }
}

void StroviaZR4172AudioProcessor::forwardChangedParameters (int activeModel)
{
    for (int k = 0; k < blockOrder.size; ++k)
    {
        const auto index = blockOrder.indices[k];
        const float value = modelValueFor (index, bank.getLiveValue (index));
        if (value == forwardedValues[index])
            continue;

        const auto modelParameter = *parameterTable[index].modelParameter;
        for (auto* model : models)
            model->setParameter (modelParameter, value);
        models[static_cast<size_t> (activeModel)]->updateParameter (modelParameter);
        forwardedValues[index] = value;
    }
}

void StroviaZR4172AudioProcessor::takeUpTypeRequest (int numSamples)
{
    if (! modelSwitch.requestIsDue (numSamples))
        return;

    const int type = modelIndexForTypeValue (bank.getLiveValue (ParameterIndex::phaserType));

    if (effectFade.isFullyOff())
    {
        // Nothing is audible, so the new model takes over at once.
        if (modelSwitch.switchAtOnce (type))
        {
            model (type).reset();
            model (type).prepare();
        }
        return;
    }

    switch (modelSwitch.begin (type))
    {
        case ModelSwitch::Step::startFade:
            model (type).reset();
            model (type).prepare();
            break;
        case ModelSwitch::Step::turnAround:
            // The model fading back in missed the updates made while it was on its way out.
            for (const auto index : { modelRate, modelDepthType, modelLevel })
                model (modelSwitch.target()).updateParameter (index);
            break;
        case ModelSwitch::Step::none:
        case ModelSwitch::Step::wait: break;
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
