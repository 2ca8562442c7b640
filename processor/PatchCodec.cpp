// Strovia ZR4172 — the "varnokPatch" documents: bank state, program state and preset files.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/PatchCodec.h"

#include "common/RateLaws.h"
#include "processor/PluginIdentity.h"

#include <cmath>
#include <limits>

namespace zr4172::patch
{
namespace
{
const juce::String rootTag ("varnokPatch");
const juce::String propertiesTag ("Properties");
const juce::String hostPresetTag ("varnokHostPreset");

bool hasTag (const juce::XmlElement& element, const juce::String& tag)
{
    return element.getTagName().equalsIgnoreCase (tag);
}

/** A leading decimal integer as the framework reads one (white space, a minus sign, digits;
    0 when there is none), but saturating: text from outside may hold any number of digits,
    and the framework's reader overflows on them. */
int leadingInteger (const juce::String& text)
{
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
    switch (parameterTable[index].kind)
    {
        case ParameterKind::onOffSwitch: return text.trim() == "true" ? 1.0f : 0.0f;
        case ParameterKind::modelType: return static_cast<float> (leadingNumber (text) * 0.5);
        case ParameterKind::divisions: return static_cast<float> (leadingNumber (text) / syncSteps);
        case ParameterKind::continuous: break;
    }
    return static_cast<float> (leadingNumber (text));
}

/** A stored value as it may reach the processor: finite and inside 0..1, a NaN taking the
    default. Files and chunks come from outside and can hold anything. */
float decodeValue (int index, const juce::String& text)
{
    const float value = decodeRawValue (index, text);
    if (std::isnan (value))
        return parameterTable[index].defaultValue;
    return juce::jlimit (0.0f, 1.0f, value);
}

juce::String formatFiveDecimals (float value)
{
    // Half up at the fifth decimal.
    return juce::String (std::floor (static_cast<double> (value) * 100000.0 + 0.5) / 100000.0, 5);
}

juce::String encodeValue (int index, float value)
{
    switch (parameterTable[index].kind)
    {
        case ParameterKind::onOffSwitch: return isSwitchOn (value) ? "true" : "false";
        case ParameterKind::modelType: return juce::String (modelIndexForTypeValue (value));
        case ParameterKind::divisions:
        {
            // Single precision, so that a stored step k reads back as k/18 and writes k again.
            const float step = std::ceil (juce::jlimit (0.0f, 1.0f, std::isnan (value) ? 0.5f : value)
                                          * static_cast<float> (syncSteps));
            return juce::String (static_cast<int> (step));
        }
        case ParameterKind::continuous: break;
    }
    return formatFiveDecimals (value);
}

const char* typeAttributeFor (int parameter, bool switchesAsNumbers)
{
    const auto kind = parameterTable[parameter].kind;
    const bool asNumber = switchesAsNumbers && parameter != index (ParameterIndex::onBypass);
    return kind == ParameterKind::onOffSwitch && ! asNumber ? "boolean" : "number";
}

/** Calls f (index, value) for each Value element from first on whose id is one of ours, with
    the value decoded and made safe. The id is the first attribute, whatever it is called. */
template <class Function>
void forEachValue (const juce::XmlElement* first, Function&& f)
{
    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        const int index = parameterIndexForId (element->getAttributeValue (0));
        if (index >= 0)
            f (index, decodeValue (index, element->getAllSubText()));
    }
}

std::unique_ptr<juce::XmlElement> createPatchFrame (const char* fourthAttribute, int fourthValue)
{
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

void appendValueRun (juce::XmlElement& parent, const ProgramBank& bank, int program, int channel,
                     bool switchesAsNumbers)
{
    for (int i = 0; i < numParameters; ++i)
    {
        auto* element = parent.createNewChildElement ("Value");
        element->setAttribute ("property", parameterTable[i].id);
        element->setAttribute ("type", typeAttributeFor (i, switchesAsNumbers));
        element->addTextElement (encodeValue (i, bank.getValue (program, channel, i)));
    }
}

void appendChannels (juce::XmlElement& parent, const ProgramBank& bank, int program, bool switchesAsNumbers)
{
    for (int c = 0; c < numChannels; ++c)
    {
        auto* channel = parent.createNewChildElement ("Channel");
        channel->setAttribute ("channel", c);
        channel->setAttribute ("presetPath", bank.getPresetPath (program, c));
        appendValueRun (*channel, bank, program, c, switchesAsNumbers);
    }
}

/** Reads the Channel children of a Preset or program Properties element into a program: the
    path and the values of each, the first two only (the bank has two channels, and anything
    beyond is ignored, never folded into another slot). Returns how many were read. */
int readChannels (const juce::XmlElement& parent, ProgramBank& bank, int program)
{
    int channel = 0;
    for (auto* element = parent.getFirstChildElement(); element != nullptr && channel < numChannels;
         element = element->getNextElement(), ++channel)
    {
        bank.setPresetPath (program, channel, element->getAttributeValue (1));
        forEachValue (element->getFirstChildElement(),
                      [&] (int index, float value) { bank.setValue (program, channel, index, value); });
    }
    return channel;
}
} // namespace

bool isPatchDocument (const juce::XmlElement* document)
{
    return document != nullptr && hasTag (*document, rootTag);
}

std::unique_ptr<juce::XmlElement> createBankDocument (const ProgramBank& bank)
{
    auto document = createPatchFrame ("activePreset", bank.getCurrentProgram());
    auto* properties = document->getChildByName (propertiesTag);
    for (int p = 0; p < numPrograms; ++p)
    {
        auto* preset = properties->createNewChildElement ("Preset");
        preset->setAttribute ("preset", p);
        preset->setAttribute ("activeChannel", bank.getActiveChannel (p));
        appendChannels (*preset, bank, p, false);
    }
    return document;
}

std::unique_ptr<juce::XmlElement> createProgramDocument (const ProgramBank& bank)
{
    const int program = bank.getCurrentProgram();
    auto document = createPatchFrame ("activeChannel", bank.getActiveChannel (program));
    appendChannels (*document->getChildByName (propertiesTag), bank, program, true);
    return document;
}

std::unique_ptr<juce::XmlElement> createPresetDocument (const ProgramBank& bank)
{
    auto document = createPatchFrame (nullptr, 0);
    appendValueRun (*document->getChildByName (propertiesTag), bank, bank.getCurrentProgram(), bank.getCurrentChannel(),
                    false);
    return document;
}

int readBankDocument (const juce::XmlElement* document, ProgramBank& bank)
{
    if (! isPatchDocument (document) || document->getNumChildElements() == 0)
        return -1;

    // Each child selects a program and channel, the last one wins. The values are pushed to
    // the parameters once, by the caller: a document with a million children must not cost a
    // million program changes.
    int lastSelected = 0;
    for (auto* child : document->getChildIterator())
    {
        int selectedProgram = 0;
        int selectedChannel = 0;

        if (hasTag (*child, propertiesTag))
        {
            const int activePreset = intAttribute (*child, 3);
            int slot = 0;

            // The bank has exactly twelve programs: any further Preset element is ignored.
            for (auto* preset = child->getFirstChildElement(); preset != nullptr && slot < numPrograms;
                 preset = preset->getNextElement(), ++slot)
            {
                const int activeChannel = intAttribute (*preset, 1);
                bank.setActiveChannel (slot, activeChannel);

                const int channelsRead = readChannels (*preset, bank, slot);
                if (slot == activePreset && ProgramBank::isValidChannel (activeChannel) && activeChannel < channelsRead)
                {
                    selectedProgram = slot;
                    selectedChannel = activeChannel;
                }
            }
        }

        bank.selectProgram (selectedProgram);
        bank.setActiveChannel (selectedProgram, selectedChannel);
        lastSelected = selectedProgram;
    }
    return lastSelected;
}

int readProgramDocument (const juce::XmlElement* document, ProgramBank& bank)
{
    if (! isPatchDocument (document))
        return -1;

    const int program = bank.getCurrentProgram();
    for (auto* child : document->getChildIterator())
    {
        if (hasTag (*child, propertiesTag))
        {
            bank.setActiveChannel (program, intAttribute (*child, 3));
            readChannels (*child, bank, program);
        }
    }

    // Once for the whole document, however many children it has.
    return document->getNumChildElements() > 0 ? program : -1;
}

PatchLoadResult readPresetDocument (const juce::XmlElement* document, const std::function<void (int, float)>& apply)
{
    if (! isPatchDocument (document) || document->getNumChildElements() == 0)
        return PatchLoadResult::notAPatch;

    const juce::XmlElement* properties = nullptr;
    for (auto* child : document->getChildIterator())
        if (hasTag (*child, propertiesTag))
        {
            properties = child;
            break;
        }
    if (properties == nullptr)
        return PatchLoadResult::notAPatch;

    if (properties->getAttributeValue (0) != identity::deviceProductID)
        return PatchLoadResult::otherProduct;

    forEachValue (properties->getFirstChildElement(), apply);
    return leadingNumber (properties->getAttributeValue (2)) > 1.0 ? PatchLoadResult::newerPresetVersion
                                                                   : PatchLoadResult::loaded;
}

bool presetDiffers (const juce::XmlElement* document, const ProgramBank& bank)
{
    if (! isPatchDocument (document))
        return false;

    bool differs = false;
    for (auto* properties : document->getChildWithTagNameIterator (propertiesTag))
    {
        forEachValue (properties->getFirstChildElement(),
                      [&] (int index, float stored)
                      {
                          float live = bank.getCurrentValue (index);
                          if (parameterTable[index].kind == ParameterKind::onOffSwitch && isSwitchOn (live))
                              live = 1.0f;
                          if (std::abs (stored - live) >= 1.0e-5f)
                              differs = true;
                      });
        if (differs)
            return true;
    }
    return false;
}

bool isUsablePreset (const juce::XmlElement* document)
{
    return document != nullptr && presetApplied (readPresetDocument (document, [] (int, float) {}));
}

std::unique_ptr<juce::XmlElement> createHostPresetDocument (const juce::String& path,
                                                            std::unique_ptr<juce::XmlElement> preset)
{
    auto document = std::make_unique<juce::XmlElement> (hostPresetTag);
    document->setAttribute ("path", path);
    document->addChildElement (preset.release());
    return document;
}

const juce::XmlElement* readHostPresetDocument (const juce::XmlElement* document, juce::String& path)
{
    if (document == nullptr || ! hasTag (*document, hostPresetTag))
        return nullptr;
    auto* preset = document->getFirstChildElement();
    if (! isPatchDocument (preset))
        return nullptr;
    path = document->getStringAttribute ("path");
    return preset;
}

} // namespace zr4172::patch
