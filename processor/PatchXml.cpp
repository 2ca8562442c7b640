// Strovia ZR4172 — reading and writing "varnokPatch" text safely.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/PatchXml.h"

#include <cstring>
#include <utility>
#include <vector>

namespace zr4172
{
namespace
{
constexpr juce::uint32 chunkMagic = 0x21324356; // "VC2!" read as a little-endian integer

/** A strict, iterative reader for the XML our documents use: an optional declaration,
    elements with quoted attributes, text with the standard and numeric character references,
    comments and CDATA. It replaces the framework's parser for text from outside, which
    recurses once per nesting level (a deeply nested chunk exhausts the stack), expands entities
    of a document type declaration without limit, and never returns from a processing
    instruction followed by text. Anything else, or anything nested deeper or holding more
    elements than our documents ever do, is refused whole. Whitespace-only text is dropped, as
    the framework's parser drops it. */
class PatchTextReader
{
public:
    PatchTextReader (const char* text, size_t length) : p (text), end (text + length) {}

    std::unique_ptr<juce::XmlElement> read()
    {
        skip ("\xef\xbb\xbf");
        skipWhiteSpace();
        if (startsWith ("<?xml") && ! skipPast ("?>"))
            return {};
        if (! skipMisc() || ! startsWith ("<") || startsWith ("<!") || startsWith ("<?"))
            return {};

        bool empty = false;
        auto root = readStartTag (empty);
        if (root == nullptr || empty)
            return root;

        std::vector<juce::XmlElement*> open { root.get() };
        while (! open.empty())
        {
            auto* parent = open.back();

            if (atEnd())
                return {};

            if (startsWith ("<!--"))
            {
                if (! skipPast ("-->"))
                    return {};
            }
            else if (skip ("<![CDATA["))
            {
                const auto* start = p;
                if (! skipPast ("]]>"))
                    return {};
                parent->addTextElement (juce::String::fromUTF8 (start, static_cast<int> (p - 3 - start)));
            }
            else if (skip ("</"))
            {
                const auto name = readName();
                skipWhiteSpace();
                if (name != parent->getTagName() || ! skip (">"))
                    return {};
                open.pop_back();
            }
            else if (startsWith ("<!") || startsWith ("<?"))
            {
                return {};
            }
            else if (startsWith ("<"))
            {
                auto child = readStartTag (empty);
                if (child == nullptr)
                    return {};
                auto* added = child.release();
                parent->addChildElement (added);
                if (! empty)
                {
                    if (static_cast<int> (open.size()) >= maxPatchNesting)
                        return {};
                    open.push_back (added);
                }
            }
            else
            {
                juce::String text;
                if (! readText (text))
                    return {};
                if (text.containsNonWhitespaceChars())
                    parent->addTextElement (text);
            }
        }
        return root;
    }

private:
    bool atEnd() const noexcept { return p >= end; }

    bool startsWith (const char* prefix) const noexcept
    {
        const auto length = std::strlen (prefix);
        return static_cast<size_t> (end - p) >= length && std::memcmp (p, prefix, length) == 0;
    }

    bool skip (const char* prefix) noexcept
    {
        if (! startsWith (prefix))
            return false;
        p += std::strlen (prefix);
        return true;
    }

    /** Moves past the next occurrence of the marker; false when there is none. */
    bool skipPast (const char* marker) noexcept
    {
        while (! atEnd())
        {
            if (skip (marker))
                return true;
            ++p;
        }
        return false;
    }

    static bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void skipWhiteSpace() noexcept
    {
        while (! atEnd() && isSpace (*p))
            ++p;
    }

    /** White space and comments between the declaration and the root element. */
    bool skipMisc() noexcept
    {
        for (skipWhiteSpace(); startsWith ("<!--"); skipWhiteSpace())
            if (! skipPast ("-->"))
                return false;
        return true;
    }

    static bool isNameCharacter (char c) noexcept
    {
        const auto u = static_cast<unsigned char> (c);
        return u >= 0x80 || juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == '.'
            || c == ':';
    }

    juce::String readName()
    {
        const auto* start = p;
        while (! atEnd() && isNameCharacter (*p))
            ++p;
        return juce::String::fromUTF8 (start, static_cast<int> (p - start));
    }

    std::unique_ptr<juce::XmlElement> readStartTag (bool& empty)
    {
        if (! skip ("<") || ++elementCount > maxPatchElements)
            return {};
        const auto name = readName();
        if (! juce::XmlElement::isValidXmlName (name))
            return {};
        auto element = std::make_unique<juce::XmlElement> (name);

        for (;;)
        {
            const bool spaced = ! atEnd() && isSpace (*p);
            skipWhiteSpace();
            if ((empty = skip ("/>")) || skip (">"))
                return element;

            const auto attribute = readName();
            if (! spaced || ! juce::XmlElement::isValidXmlName (attribute))
                return {};
            skipWhiteSpace();
            if (! skip ("="))
                return {};
            skipWhiteSpace();
            if (atEnd() || (*p != '"' && *p != '\''))
                return {};
            const char quote = *p++;
            juce::String value;
            if (! readText (value, quote) || ! skip (quote == '"' ? "\"" : "'"))
                return {};
            element->setAttribute (attribute, value);
        }
    }

    /** Text up to the next '<' (or the closing quote), with character references decoded and
        line ends folded as the framework folds them. */
    bool readText (juce::String& result, char quote = 0)
    {
        juce::MemoryOutputStream out;
        while (! atEnd() && *p != '<' && (quote == 0 || *p != quote))
        {
            if (*p == 0)
                return false;

            if (*p == '&')
            {
                juce::juce_wchar character = 0;
                if (! readReference (character))
                    return false;
                out.writeText (juce::String::charToString (character), false, false, nullptr);
            }
            else if (*p == '\r' && p + 1 < end && p[1] == '\n')
            {
                ++p;
            }
            else
            {
                out.writeByte (*p++);
            }
        }
        if (quote != 0 && atEnd())
            return false;
        result = out.toUTF8();
        return true;
    }

    bool readReference (juce::juce_wchar& character)
    {
        static constexpr std::pair<const char*, char> named[] = {
            { "&amp;", '&' }, { "&lt;", '<' }, { "&gt;", '>' }, { "&quot;", '"' }, { "&apos;", '\'' },
        };
        for (const auto& [entity, value] : named)
            if (skip (entity))
            {
                character = static_cast<juce::juce_wchar> (value);
                return true;
            }

        if (! skip ("&#"))
            return false;
        const bool hex = skip ("x") || skip ("X");
        juce::uint32 code = 0;
        int digits = 0;
        for (; ! atEnd() && *p != ';'; ++p)
        {
            const int digit = hex ? juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (*p))
                                  : (*p >= '0' && *p <= '9' ? *p - '0' : -1);
            if (digit < 0 || ++digits > 8)
                return false;
            code = code * (hex ? 16u : 10u) + static_cast<juce::uint32> (digit);
        }
        if (! skip (";") || digits == 0 || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        character = static_cast<juce::juce_wchar> (code);
        return true;
    }

    const char* p;
    const char* const end;
    int elementCount = 0;
};
} // namespace

std::unique_ptr<juce::XmlElement> parsePatchText (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes == 0 || sizeInBytes > maxPatchBytes)
        return {};

    // Strings of the framework step through text by UTF-8 sequences; a broken one can make
    // them read past the data, so such text is refused whole.
    const auto* text = static_cast<const char*> (data);
    if (! juce::CharPointer_UTF8::isValidString (text, static_cast<int> (sizeInBytes)))
        return {};

    return PatchTextReader (text, sizeInBytes).read();
}

std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > static_cast<juce::int64> (maxPatchBytes))
        return {};

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return {};
    return parsePatchText (bytes.getData(), bytes.getSize());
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
