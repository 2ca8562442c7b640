// Strovia ZR4172 — reading and writing "varnokPatch" text safely.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "processor/PatchXml.h"

#include <cstring>
#include <limits>

namespace zr4172
{
namespace
{
constexpr juce::uint32 chunkMagic = 0x21324356; // "VC2!" read as a little-endian integer

bool startsWith (const char* text, size_t length, const char* prefix)
{
    const auto prefixLength = std::strlen (prefix);
    return length >= prefixLength && std::memcmp (text, prefix, prefixLength) == 0;
}

/** Our documents hold no document type declaration. The framework's parser would expand the
    entities one defines, recursively, so a few hundred bytes could keep it busy for ever. */
bool isCommentOrCData (const char* text, size_t length)
{
    return startsWith (text, length, "<!--") || startsWith (text, length, "<![CDATA[");
}

/** Upper bound of the element nesting, counted on the raw text: a tag opening an element goes
    down a level, a closing tag or a "/>" inside a tag comes back. Quoted attribute values are
    skipped; comments, declarations and CDATA open nothing. Overcounting only makes the check
    stricter. Anything that declares a document type counts as too deep. */
int nestingDepth (const char* text, size_t length)
{
    int depth = 0, deepest = 0;
    bool inTag = false;
    char quote = 0;

    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        const char next = i + 1 < length ? text[i + 1] : 0;

        if (inTag)
        {
            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '/' && next == '>')
            {
                --depth;
                inTag = false;
                ++i;
            }
            else if (c == '>')
            {
                inTag = false;
            }
        }
        else if (c == '<')
        {
            if (next == '!' && ! isCommentOrCData (text + i, length - i))
                return std::numeric_limits<int>::max();

            if (next == '/')
            {
                --depth;
                inTag = true;
            }
            else if (next != '!' && next != '?')
            {
                deepest = std::max (deepest, ++depth);
                inTag = true;
            }
        }
    }
    return deepest;
}
} // namespace

std::unique_ptr<juce::XmlElement> parsePatchText (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes == 0 || sizeInBytes > maxPatchBytes)
        return {};

    const auto* text = static_cast<const char*> (data);
    if (nestingDepth (text, sizeInBytes) > maxPatchNesting)
        return {};

    // The framework's parser steps through the text by UTF-8 sequences; a broken sequence
    // just before the end makes it read past the buffer, so such text is refused whole.
    if (! juce::CharPointer_UTF8::isValidString (text, static_cast<int> (sizeInBytes)))
        return {};

    return juce::parseXML (juce::String::fromUTF8 (text, static_cast<int> (sizeInBytes)));
}

void writePatchChunk (const juce::XmlElement& document, juce::MemoryBlock& destination)
{
    const auto text = document.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto utf8 = text.toRawUTF8();
    const auto length = static_cast<juce::uint32> (text.getNumBytesAsUTF8());

    destination.setSize (0);
    juce::MemoryOutputStream out (destination, false);
    out.writeInt (static_cast<int> (chunkMagic));
    out.writeInt (static_cast<int> (length));
    out.write (utf8, length);
    out.writeByte (0);
}

std::unique_ptr<juce::XmlElement> readPatchChunk (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || static_cast<size_t> (sizeInBytes) > maxPatchBytes + 9)
        return {};
    if (juce::ByteOrder::littleEndianInt (data) != chunkMagic)
        return {};

    const auto length = static_cast<size_t> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    const auto available = static_cast<size_t> (sizeInBytes) - 8;
    return parsePatchText (juce::addBytesToPointer (data, 8), std::min (length, available));
}

} // namespace zr4172
