// Strovia ZR4172 — the "varnokPatch" documents: bank state, program state and preset files.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "processor/ProgramBank.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace zr4172
{

/** Outcome of reading a "varnokPatch" document. */
enum class PatchLoadResult
{
    notAPatch = 0,
    loaded = 1,
    otherProduct = 2,
    newerPresetVersion = 4,
    bankLoaded = 5
};

/** True where a preset's values were applied: loaded, or loaded from a newer version. */
constexpr bool presetApplied (PatchLoadResult result) noexcept
{
    return result == PatchLoadResult::loaded || result == PatchLoadResult::newerPresetVersion;
}

/** Builds and reads the three variants of the "varnokPatch" document on a program bank, with
    no processor involved: the processor pushes what was read to its parameters and the host.
    Values are written in their stored encodings (switches as "true"/"false", the type as its
    model index, the sync division as its step of 18, the rest with five decimals) and read
    back finite and inside 0..1, whatever a document from outside holds. Message thread. */
namespace patch
{
/** True when the root element is "varnokPatch" (in any letter case). */
bool isPatchDocument (const juce::XmlElement* document);

/** All twelve programs with both channels, their paths and the current program. */
std::unique_ptr<juce::XmlElement> createBankDocument (const ProgramBank& bank);
/** The current program with both channels and its active channel. */
std::unique_ptr<juce::XmlElement> createProgramDocument (const ProgramBank& bank);
/** The values of the active channel of the current program: a preset file's content. */
std::unique_ptr<juce::XmlElement> createPresetDocument (const ProgramBank& bank);

/** Reads a bank document into the bank and makes its program and channel current. Returns
        the program whose values the caller pushes to the parameters, or -1 when the document
        holds nothing to read (then the bank is unchanged). */
int readBankDocument (const juce::XmlElement* document, ProgramBank& bank);

/** Reads a program document into the current program (its channels, paths and active
        channel). Returns the program to push to the parameters, or -1 when nothing was read. */
int readProgramDocument (const juce::XmlElement* document, ProgramBank& bank);

/** Checks a preset document and hands each of its values, in document order, to apply
        (parameter index, value); the caller stores them. */
PatchLoadResult readPresetDocument (const juce::XmlElement* document, const std::function<void (int, float)>& apply);

/** True for a preset document whose values would be applied (nothing is applied here). */
bool isUsablePreset (const juce::XmlElement* document);

/** True when a value of the preset document differs from the bank's current value by 1e-5
        or more (switches compared as on or off). */
bool presetDiffers (const juce::XmlElement* document, const ProgramBank& bank);

/** A preset as a host's own preset list hands it back (an LV2 preset's state): the preset
        document inside a "varnokHostPreset" element whose "path" attribute is the path the
        preset goes by (relative to the preset folder). Hosts of earlier versions of the
        plug-in find no "varnokPatch" root in it and change nothing. */
std::unique_ptr<juce::XmlElement> createHostPresetDocument (const juce::String& path,
                                                            std::unique_ptr<juce::XmlElement> preset);

/** The preset document of a host preset, and its path; null for any other document. */
const juce::XmlElement* readHostPresetDocument (const juce::XmlElement* document, juce::String& path);
} // namespace patch

} // namespace zr4172
