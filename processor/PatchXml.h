// Strovia ZR4172 — reading and writing "varnokPatch" text safely.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace zr4172
{

/** Larger chunks and preset files are not ours: they are refused without being read. */
inline constexpr size_t maxPatchBytes = 4 * 1024 * 1024;

/** Our documents nest four levels deep and hold under 300 elements; text from outside that
    goes far beyond is not ours and is refused. */
inline constexpr int maxPatchNesting = 32;
inline constexpr int maxPatchElements = 20000;

/** Parses UTF-8 XML text, strictly and without recursion; null when it is too large, too
    deep, not valid UTF-8, declares a document type or is not well formed. */
std::unique_ptr<juce::XmlElement> parsePatchText (const void* data, size_t sizeInBytes);

/** Reads a preset file whole and parses it as above; null for a missing or unreadable file,
    one over the size limit, or text that does not parse. The one place preset files are read. */
std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file);

/** The host chunk: "VC2!", the text length (little endian), the XML on one line without a
    declaration, and a zero byte. */
void writePatchChunk (const juce::XmlElement& document, juce::MemoryBlock& destination);

/** Reads a host chunk written by writePatchChunk; null for anything else. */
std::unique_ptr<juce::XmlElement> readPatchChunk (const void* data, int sizeInBytes);

} // namespace zr4172
