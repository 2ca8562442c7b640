// Strovia ZR4172 — the "varnokPatch" documents: bank state, program state and preset files.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/RateLaws.h"
#include "processor/PatchXml.h"
#include "processor/PluginIdentity.h"
#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"

#include <cmath>
#include <limits>

using namespace zr4172;

// Deprecated-declaration warnings are silenced from here to the matching end macro after the last
// function of this file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
// The root tag is compared without regard to letter case by hasTag, so "VARNOKPATCH" is accepted
// as well.
const juce::String rootTag ("varnokPatch");
const juce::String propertiesTag ("Properties");

bool hasTag (const juce::XmlElement& element, const juce::String& tag)
{
    return element.getTagName().equalsIgnoreCase (tag);
}

bool isPatchDocument (const juce::XmlElement* document)
{
    return document != nullptr && hasTag (*document, rootTag);
}

/** A leading decimal integer as the framework reads one (white space, a minus sign, digits;
    0 when there is none), but saturating: text from outside may hold any number of digits,
    and the framework's reader overflows on them. */
int leadingInteger (const juce::String& text)
{
    // Saturates at the int maximum, so "  42abc" gives 42, "abc" gives 0, and "-99999999999" gives
    // -2147483647 rather than wrapping.
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';
    if (negative)
        ++p;

    juce::int64 value = 0;
    while (p.isDigit())
        value = std::min<juce::int64> (value * 10 + (p.getAndAdvance() - '0'), std::numeric_limits<int>::max());
    return static_cast<int> (negative ? -value : value);
}

/** A leading decimal number read by the framework, after cutting every exponent to four
    digits: longer ones are out of range anyway, and the framework's reader overflows on them. */
double leadingNumber (const juce::String& text)
{
    juce::String bounded;
    // Every character is copied except exponent digits past the fourth, so "1e99999" becomes
    // "1e9999". Whatever the framework makes of it, decodeValue then limits the result to 0..1.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        bounded << juce::String::charToString (c);
        if (c != 'e' && c != 'E')
            continue;
        if (*p == '+' || *p == '-')
            bounded << juce::String::charToString (p.getAndAdvance());
        for (int digits = 0; p.isDigit(); ++digits)
        {
            const auto digit = p.getAndAdvance();
            if (digits < 4)
                bounded << juce::String::charToString (digit);
        }
    }
    return bounded.getDoubleValue();
}

/** Integer attributes read as a leading decimal integer, 0 when absent or not a number. */
int intAttribute (const juce::XmlElement& element, int position)
{
    return leadingInteger (element.getAttributeValue (position));
}

/** The raw number a Value element stands for, before it is made safe. */
float decodeRawValue (int index, const juce::String& text)
{
    // Each kind reverses its encodeValue form. For example, a type index "2" gives 1.0 and "1"
    // gives 0.5, which modelIndexForTypeValue maps back to 2 and 1. A division step k gives k /
    // syncSteps.
    switch (parameterTable[index].kind)
    {
        // Only the exact text "true", after trimming, counts as on. "True", "1" or anything else
        // is off.
        case ParameterKind::onOffSwitch: return text.trim() == "true" ? 1.0f : 0.0f;
        case ParameterKind::modelType:   return static_cast<float> (leadingNumber (text) * 0.5);
        case ParameterKind::divisions:   return static_cast<float> (leadingNumber (text) / syncSteps);
        case ParameterKind::continuous:  break;
    }
    return static_cast<float> (leadingNumber (text));
}

/** A stored value as it may reach the processor: finite and inside 0..1, a NaN taking the
    default. Files and chunks come from outside and can hold anything. */
float decodeValue (int index, const juce::String& text)
{
    // NaN takes the table default. Infinities and out-of-range numbers are clamped, so "-3" stores
    // 0 and "7" stores 1.
    const float value = decodeRawValue (index, text);
    if (std::isnan (value))
        return parameterTable[index].defaultValue;
    return juce::jlimit (0.0f, 1.0f, value);
}

// Five decimals, half up: 0.123456 becomes floor(12345.6 + 0.5) / 100000 = 0.12346.
juce::String formatFiveDecimals (float value)
{
    // Half up at the fifth decimal.
    return juce::String (std::floor (static_cast<double> (value) * 100000.0 + 0.5) / 100000.0, 5);
}

juce::String encodeValue (int index, float value)
{
    switch (parameterTable[index].kind)
    {
        case ParameterKind::onOffSwitch: return value > 0.0f ? "true" : "false";
        case ParameterKind::modelType:   return juce::String (modelIndexForTypeValue (value));
        case ParameterKind::divisions:
        {
            // Single precision, so that a stored step k reads back as k/18 and writes k again.
            const float step = std::ceil (juce::jlimit (0.0f, 1.0f, std::isnan (value) ? 0.5f : value) * static_cast<float> (syncSteps));
            return juce::String (static_cast<int> (step));
        }
        case ParameterKind::continuous:  break;
    }
    return formatFiveDecimals (value);
}

const char* typeAttributeFor (int index, bool switchesAsNumbers)
{
    const auto kind = parameterTable[index].kind;
    // The program chunk asks for switches as numbers. Stereo and sync are then typed "number"
    // there, while onBypass stays "boolean" in every document. The value text itself is unchanged.
    return kind == ParameterKind::onOffSwitch && ! (switchesAsNumbers && index != onBypass) ? "boolean" : "number";
}

// The unsigned cast makes a negative channel, as read from a document, fail the same test as one
// that is too large.
bool isValidChannel (int channel)
{
    return static_cast<unsigned> (channel) < static_cast<unsigned> (numChannels);
}
} // namespace

//==============================================================================
std::unique_ptr<juce::XmlElement> StroviaZR4172AudioProcessor::createPatchFrame (const char* fourthAttribute, int fourthValue) const
{
    // Child and attribute order matter: readers address attributes by position. On Properties
    // these are 0 deviceProductID, 2 presetVersion and 3 the fourth attribute, so the fourth must
    // stay fourth.
    auto document = std::make_unique<juce::XmlElement> (rootTag);
    document->setAttribute ("version", "1.0");
    document->createNewChildElement ("DeviceName")->addTextElement (identity::pluginName);

    auto* properties = document->createNewChildElement (propertiesTag);
    properties->setAttribute ("deviceProductID", identity::deviceProductID);
    properties->setAttribute ("deviceVersion", identity::versionString);
    properties->setAttribute ("presetVersion", identity::presetFormatVersion);
    if (fourthAttribute != nullptr)
        properties->setAttribute (fourthAttribute, fourthValue);
    return document;
}

void StroviaZR4172AudioProcessor::appendValueRun (juce::XmlElement& parent, int program, int channel, bool switchesAsNumbers) const
{
    for (int i = 0; i < numParameters; ++i)
    {
        // Relaxed loads are used. Each value is read on its own, with no snapshot across the run.
        const float value = programs[program].values[channel][i].load (std::memory_order_relaxed);
        auto* element = parent.createNewChildElement ("Value");
        // "property" must be the first attribute, because readers take attribute 0 as the
        // parameter id whatever its name.
        element->setAttribute ("property", parameterTable[i].id);
        element->setAttribute ("type", typeAttributeFor (i, switchesAsNumbers));
        element->addTextElement (encodeValue (i, value));
    }
}

void StroviaZR4172AudioProcessor::appendChannels (juce::XmlElement& parent, int program, bool switchesAsNumbers) const
{
    for (int c = 0; c < numChannels; ++c)
    {
        auto* channel = parent.createNewChildElement ("Channel");
        // presetPath is attribute 1, the position the bank and program readers take the path from.
        channel->setAttribute ("channel", c);
        channel->setAttribute ("presetPath", programs[program].presetPath[c]);
        appendValueRun (*channel, program, c, switchesAsNumbers);
    }
}

// With presetOnly, the document holds one run of values: the active channel of the current
// program, with no fourth Properties attribute. Otherwise it holds all programs, each with both
// channels.
std::unique_ptr<juce::XmlElement> StroviaZR4172AudioProcessor::createStateXml (bool presetOnly)
{
    const int program = currentProgram.load (std::memory_order_relaxed);

    if (presetOnly)
    {
        auto document = createPatchFrame (nullptr, 0);
        appendValueRun (*document->getChildByName (propertiesTag), program,
                        programs[program].activeChannel.load (std::memory_order_relaxed), false);
        return document;
    }

    auto document = createPatchFrame ("activePreset", program);
    auto* properties = document->getChildByName (propertiesTag);
    for (int p = 0; p < numPrograms; ++p)
    {
        auto* preset = properties->createNewChildElement ("Preset");
        preset->setAttribute ("preset", p);
        // activeChannel is attribute 1 of Preset, which loadStateXml reads by position.
        preset->setAttribute ("activeChannel", programs[p].activeChannel.load (std::memory_order_relaxed));
        appendChannels (*preset, p, false);
    }
    return document;
}

std::unique_ptr<juce::XmlElement> StroviaZR4172AudioProcessor::createCurrentProgramXml()
{
    const int program = currentProgram.load (std::memory_order_relaxed);
    // The program chunk carries no program number. Loading it writes into whatever program is
    // current at that time.
    auto document = createPatchFrame ("activeChannel", programs[program].activeChannel.load (std::memory_order_relaxed));
    appendChannels (*document->getChildByName (propertiesTag), program, true);
    return document;
}

//==============================================================================
void StroviaZR4172AudioProcessor::readChannelValues (const juce::XmlElement* first, int program, int channel)
{
    // Values are stored straight into the bank's atomics, without notifying the host. Elements
    // with unknown ids are skipped, and a repeated id leaves its last value.
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        // The id is the first attribute, whatever it is called.
        const int index = parameterIndexForId (element->getAttributeValue (0));
        if (index >= 0)
            programs[program].values[channel][index].store (decodeValue (index, element->getAllSubText()),
                                                            std::memory_order_relaxed);
    }
}

void StroviaZR4172AudioProcessor::applyPresetValues (const juce::XmlElement* first)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        const int index = parameterIndexForId (element->getAttributeValue (0));
        if (index >= 0)
            setParameterNotifyingHost (index, decodeValue (index, element->getAllSubText()));
    }
}

PatchLoadResult StroviaZR4172AudioProcessor::loadStateXml (std::unique_ptr<juce::XmlElement> document, bool fromPresetFile)
{
    // A document with a "varnokPatch" root but no children counts as unusable in both branches.
    const bool usable = isPatchDocument (document.get()) && document->getNumChildElements() > 0;

    if (fromPresetFile)
    {
        if (! usable)
            return notAPatch;

        const juce::XmlElement* properties = nullptr;
        // Only the first Properties child is used for a preset file.
        for (auto* child : document->getChildIterator())
            if (hasTag (*child, propertiesTag))
            {
                properties = child;
                break;
            }
        if (properties == nullptr)
            return notAPatch;

        if (properties->getAttributeValue (0) != identity::deviceProductID)
            return otherProduct;

        applyPresetValues (properties->getFirstChildElement());
        // A presetVersion above 1.0 still has its values applied; the result only reports the
        // newer version. Example: "2" gives newerPresetVersion.
        return leadingNumber (properties->getAttributeValue (2)) > 1.0 ? newerPresetVersion : loaded;
    }

    // A bank chunk that is not a usable patch leaves the bank untouched, yet still reports
    // bankLoaded.
    if (! usable)
        return bankLoaded;

    // Each child selects a program and channel, the last one wins. The values are pushed to
    // the parameters once, after the last child: a document with a million children must
    // not cost a million program changes.
    int lastSelected = 0;
    for (auto* child : document->getChildIterator())
    {
        // The selection restarts at program 0, channel 0 for every child. DeviceName, or a
        // Properties whose activePreset and activeChannel match no Channel read, therefore selects
        // program 0, channel 0.
        int selectedProgram = 0;
        int selectedChannel = 0;

        if (hasTag (*child, propertiesTag))
        {
            // Example: activePreset 3 with Preset slot 3 holding activeChannel 1 and two Channel
            // children selects program 3, channel 1.
            const int activePreset = intAttribute (*child, 3);
            int slot = 0;

            // The bank has exactly twelve programs of two channels: anything beyond is ignored,
            // never folded into another slot.
            for (auto* preset = child->getFirstChildElement(); preset != nullptr && slot < numPrograms;
                 preset = preset->getNextElement(), ++slot)
            {
                const int activeChannel = intAttribute (*preset, 1);
                // An out-of-range activeChannel keeps the slot's previous channel. It also can
                // never match the channel counter below, so it selects nothing.
                if (isValidChannel (activeChannel))
                    programs[slot].activeChannel.store (activeChannel, std::memory_order_relaxed);

                int channel = 0;
                for (auto* channelElement = preset->getFirstChildElement(); channelElement != nullptr && channel < numChannels;
                     channelElement = channelElement->getNextElement(), ++channel)
                {
                    // Preset and Channel elements are taken by position, not by their "preset" or
                    // "channel" attributes, so out-of-order numbering is ignored.
                    programs[slot].presetPath[channel] = channelElement->getAttributeValue (1);
                    if (slot == activePreset && channel == activeChannel)
                    {
                        selectedProgram = slot;
                        selectedChannel = channel;
                    }
                    readChannelValues (channelElement->getFirstChildElement(), slot, channel);
                }
            }
        }

        // Stored without notifying anything. Program and channel are only pushed once, after the
        // loop.
        currentProgram.store (selectedProgram, std::memory_order_relaxed);
        programs[selectedProgram].activeChannel.store (selectedChannel, std::memory_order_relaxed);
        lastSelected = selectedProgram;
    }

    // The single program change that pushes the chosen program's values to the parameters.
    setCurrentProgram (lastSelected);
    return bankLoaded;
}

bool StroviaZR4172AudioProcessor::loadCurrentProgramXml (std::unique_ptr<juce::XmlElement> document)
{
    if (! isPatchDocument (document.get()))
        return false;

    for (auto* child : document->getChildIterator())
    {
        // Read inside the loop, though nothing in the loop changes currentProgram, so every
        // Properties child writes into the same program.
        const int program = currentProgram.load (std::memory_order_relaxed);

        if (hasTag (*child, propertiesTag))
        {
            const int activeChannel = intAttribute (*child, 3);
            // An out-of-range channel leaves the program's active channel unchanged. Each later
            // Properties child can overwrite paths and values read by an earlier one.
            if (isValidChannel (activeChannel))
                programs[program].activeChannel.store (activeChannel, std::memory_order_relaxed);

            int channel = 0;
            for (auto* channelElement = child->getFirstChildElement(); channelElement != nullptr && channel < numChannels;
                 channelElement = channelElement->getNextElement(), ++channel)
            {
                programs[program].presetPath[channel] = channelElement->getAttributeValue (1);
                readChannelValues (channelElement->getFirstChildElement(), program, channel);
            }
        }
    }

    // Once for the whole document, however many children it has.
    if (document->getNumChildElements() > 0)
        setCurrentProgram (currentProgram.load (std::memory_order_relaxed));
    // True for any patch root, even one whose children carried nothing readable.
    return true;
}

bool StroviaZR4172AudioProcessor::presetDiffers (std::unique_ptr<juce::XmlElement> document)
{
    if (! isPatchDocument (document.get()))
        return false;

    // Every Properties child is scanned, so the first differing value in any of them decides.
    for (auto* properties : document->getChildWithTagNameIterator (propertiesTag))
    {
        for (auto* element : properties->getChildIterator())
        {
            const int index = parameterIndexForId (element->getAttributeValue (0));
            if (index < 0)
                continue;

            float live = getParameter (index);
            // A stored switch decodes to exactly 0 or 1, so a live on value such as 0.3 is raised
            // to 1 before comparing.
            if (parameterTable[index].kind == ParameterKind::onOffSwitch && live > 0.0f)
                live = 1.0f;

            // The threshold matches the five stored decimals. Stored "0.50000" against a live
            // 0.500004 differs by 4e-6 and counts as equal.
            if (std::abs (decodeValue (index, element->getAllSubText()) - live) >= 1.0e-5f)
                return true;
        }
    }
    return false;
}

//==============================================================================
void StroviaZR4172AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    writePatchChunk (*createStateXml (false), destData);
}

void StroviaZR4172AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A chunk that yields no document leaves the bank unchanged.
    if (auto document = readPatchChunk (data, sizeInBytes))
        loadStateXml (std::move (document), false);
}

void StroviaZR4172AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    writePatchChunk (*createCurrentProgramXml(), destData);
}

void StroviaZR4172AudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (auto document = readPatchChunk (data, sizeInBytes))
        loadCurrentProgramXml (std::move (document));
}

//==============================================================================
PatchLoadResult StroviaZR4172AudioProcessor::loadPresetFile (const juce::File& file)
{
    // The size limit is checked before any bytes are read, so an oversized file is never loaded
    // into memory.
    if (! file.existsAsFile() || file.getSize() > static_cast<juce::int64> (maxPatchBytes))
        return notAPatch;

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return notAPatch;
    return loadPresetData (bytes.getData(), bytes.getSize());
}

PatchLoadResult StroviaZR4172AudioProcessor::loadPresetData (const void* data, size_t sizeInBytes)
{
    // The preset path of loadStateXml: values reach the parameters through the host-notifying
    // setter, and the bank's other programs are untouched.
    return loadStateXml (parsePatchText (data, sizeInBytes), true);
}

bool StroviaZR4172AudioProcessor::savePresetFile (const juce::File& file)
{
    // The target is checked against the preset folder before anything is created on disk.
    if (! isWritablePresetFile (file, getPresetFolder()))
        return false;

    // Holds the active channel's values of the current program only.
    auto document = createStateXml (true);
    if (! file.create())
        return false;
    // The result of the write is what the caller gets, so a failed write reports false even though
    // the file was created.
    return document->writeTo (file, juce::XmlElement::TextFormat());
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
