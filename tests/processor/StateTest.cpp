// Strovia ZR4172 — host chunks, program chunks and preset files.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessagePump.h"
#include "ProcessorHarness.h"
#include "processor/PatchXml.h"
#include "processor/PluginIdentity.h"
#include "processor/PresetFolder.h"

#include <gtest/gtest.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace zr4172;

namespace
{
// Hand-written documents of a fresh instance. Attribute order and texts are the file format.
const juce::String frame = R"(<varnokPatch version="1.0"><DeviceName>Strovia ZR4172</DeviceName>)"
                           R"(<Properties deviceProductID="com.varnok.strovia.zr4172" deviceVersion=")"
    + juce::String (zr4172::identity::versionString) + R"(" presetVersion="1.0")";

// These are the ten Value elements of a fresh channel in table order. Continuous values are
// written with five decimals, rateSync as step 9 of 18, and the two switches with the given type
// attribute. Bank and preset documents type the switches "boolean", while the program chunk types
// them "number".
juce::String defaultValueRun (const char* switchType)
{
    return juce::String (R"(<Value property="onBypass" type="boolean">true</Value>)"
                         R"(<Value property="phaserType" type="number">0</Value>)"
                         R"(<Value property="rate" type="number">0.50000</Value>)"
                         R"(<Value property="rateSync" type="number">9</Value>)"
                         R"(<Value property="depth" type="number">0.50000</Value>)"
                         R"(<Value property="feedback" type="number">0.50000</Value>)"
                         R"(<Value property="mix" type="number">0.50000</Value>)"
                         R"(<Value property="level" type="number">0.50000</Value>)")
        + "<Value property=\"stereo\" type=\"" + switchType + "\">false</Value>" + "<Value property=\"sync\" type=\""
        + switchType + "\">false</Value>";
}

juce::String freshBankDocument()
{
    // A fresh bank marks program 0 current. Each of the 12 Preset elements holds active channel 0
    // and two channels on "Init.szrp".
    juce::String text = frame + R"( activePreset="0">)";
    for (int p = 0; p < 12; ++p)
    {
        text << "<Preset preset=\"" << p << "\" activeChannel=\"0\">";
        for (int c = 0; c < 2; ++c)
            text << "<Channel channel=\"" << c << "\" presetPath=\"Init.szrp\">" << defaultValueRun ("boolean")
                 << "</Channel>";
        text << "</Preset>";
    }
    return text + "</Properties></varnokPatch>";
}

juce::String chunkText (const juce::MemoryBlock& chunk)
{
    // This skips the 8-byte head of tag and length and drops the closing zero byte: 8 + 1 = 9
    // bytes around the text.
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8,
                                   static_cast<int> (chunk.getSize()) - 9);
}

juce::MemoryBlock chunkOf (const juce::String& xml)
{
    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    // The chunk is laid out as a four-byte tag, a four-byte length of the text without the zero
    // byte, the UTF-8 text, then one zero byte. This is the layout the fresh-bank test checks on
    // real chunks.
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (xml.getNumBytesAsUTF8()));
    out.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    out.writeByte (0);
    return chunk;
}

PatchLoadResult loadPresetText (StroviaZR4172AudioProcessor& p, const juce::String& text)
{
    // This passes raw UTF-8 bytes with an explicit length, the way preset file contents reach the
    // processor.
    return p.loadPresetData (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String presetDocument (const juce::String& properties, const juce::String& values)
{
    return "<varnokPatch version=\"1.0\"><DeviceName>Strovia ZR4172</DeviceName><Properties " + properties + ">"
        + values + "</Properties></varnokPatch>";
}

const juce::String ourId = R"(deviceProductID="com.varnok.strovia.zr4172" deviceVersion=")"
    + juce::String (zr4172::identity::versionString) + R"(" presetVersion="1.0")";

/** Puts distinct values, paths and channels into the bank so that mix-ups show. */
void fillBank (StroviaZR4172AudioProcessor& p)
{
    // Values are (program * 7 + channel * 3 + i) % 19 / 18, different per slot. Each program's
    // active channel ends as program % 2, and the bank finishes on program 7.
    for (int program = 0; program < 12; ++program)
    {
        p.setCurrentProgram (program);
        for (int channel = 0; channel < 2; ++channel)
        {
            p.setActiveChannel (channel);
            p.setCurrentPresetPath ("Folder " + juce::String (program) + "\\P" + juce::String (channel) + ".szrp");
            for (int i = 0; i < numParameters; ++i)
                p.setParameter (i, static_cast<float> ((program * 7 + channel * 3 + i) % 19) / 18.0f);
        }
        p.setActiveChannel (program % 2);
    }
    p.setCurrentProgram (7);
}

/** The value a stored parameter reads back as: snapped where the file format snaps. */
float snapped (int index, float value)
{
    // This mirrors the format's rounding so round trips can be compared exactly. For divisions,
    // 0.0552 * 18 = 0.9945 rounds up to step 1. For continuous values, 0.123456 becomes
    // floor(12345.6 + 0.5) / 100000 = 0.12346.
    switch (parameterTable[index].kind)
    {
        case ParameterKind::onOffSwitch: return value > 0.0f ? 1.0f : 0.0f;
        case ParameterKind::modelType: return 0.5f * static_cast<float> (modelIndexForTypeValue (value));
        case ParameterKind::divisions: return static_cast<float> (std::ceil (value * 18.0f) / 18.0);
        case ParameterKind::continuous: break;
    }
    return static_cast<float> (std::floor (value * 100000.0 + 0.5) / 100000.0);
}
} // namespace

TEST (State, FreshBankChunkIsTheDocumentedBytes)
{
    StroviaZR4172AudioProcessor p;
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);

    const auto expected = freshBankDocument();
    // The chunk is the document's UTF-8 bytes plus the 8-byte head and the closing zero.
    ASSERT_EQ (chunk.getSize(), expected.getNumBytesAsUTF8() + 9);
    EXPECT_EQ (std::memcmp (chunk.getData(), "VC2!", 4), 0);
    // The length field is little-endian and counts the text alone.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (chunk.getData(), 4)),
               expected.getNumBytesAsUTF8());
    EXPECT_EQ (static_cast<const char*> (chunk.getData())[chunk.getSize() - 1], 0);
    EXPECT_EQ (chunkText (chunk), expected);
}

TEST (State, ProgramChunkAndPresetAreTheDocumentedBytes)
{
    StroviaZR4172AudioProcessor p;
    juce::MemoryBlock chunk;
    p.getCurrentProgramStateInformation (chunk);

    // A program chunk marks its active channel where a bank marks its current program, and its two
    // channels sit directly under Properties.
    juce::String program = frame + R"( activeChannel="0">)";
    for (int c = 0; c < 2; ++c)
        program << "<Channel channel=\"" << c << "\" presetPath=\"Init.szrp\">" << defaultValueRun ("number")
                << "</Channel>";
    program << "</Properties></varnokPatch>";
    EXPECT_EQ (chunkText (chunk), program);

    // A preset holds only the live values of the active channel, with no channel, path or program
    // attributes.
    const auto preset = p.createStateXml (true)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    EXPECT_EQ (preset, frame + ">" + defaultValueRun ("boolean") + "</Properties></varnokPatch>");
}

TEST (State, BankRoundTripRestoresEveryProgramAndChannel)
{
    StroviaZR4172AudioProcessor source;
    fillBank (source);
    juce::MemoryBlock first, second;
    source.getStateInformation (first);
    source.getStateInformation (second);
    // Saving twice without changes must give identical bytes.
    EXPECT_EQ (first, second);

    StroviaZR4172AudioProcessor target;
    // The target starts on another program with an edited value and cleared flags. The load must
    // therefore move it to program 7 and raise all three flags itself.
    target.setCurrentProgram (3);
    target.setParameter (index (ParameterIndex::depth), 0.01f);
    target.presetChanged = target.parametersChanged = target.channelChanged = false;
    target.setStateInformation (first.getData(), static_cast<int> (first.getSize()));

    EXPECT_EQ (target.getCurrentProgram(), 7);
    EXPECT_TRUE (target.presetChanged && target.parametersChanged && target.channelChanged);
    for (int program = 0; program < 12; ++program)
    {
        source.setCurrentProgram (program);
        target.setCurrentProgram (program);
        EXPECT_EQ (target.getActiveChannel(), program % 2);
        for (int channel = 0; channel < 2; ++channel)
        {
            source.setActiveChannel (channel);
            target.setActiveChannel (channel);
            EXPECT_EQ (target.getCurrentPresetPath(), source.getCurrentPresetPath());
            for (int i = 0; i < numParameters; ++i)
                EXPECT_FLOAT_EQ (target.getParameter (i), snapped (i, source.getParameter (i)))
                    << "program " << program << " channel " << channel << " " << parameterTable[i].id;
        }
    }

    // Once snapped, saving again gives the same bytes.
    target.setCurrentProgram (7);
    // Any program and channel may be selected here. Once every value sits on the format's grid, a
    // save, load and save round trip gives the same bytes.
    target.setActiveChannel (1);
    juce::MemoryBlock reloaded, again;
    target.getStateInformation (reloaded);
    StroviaZR4172AudioProcessor third;
    third.setStateInformation (reloaded.getData(), static_cast<int> (reloaded.getSize()));
    third.getStateInformation (again);
    EXPECT_EQ (reloaded, again);
}

TEST (State, ProgramRoundTripReplacesTheCurrentProgramOnly)
{
    StroviaZR4172AudioProcessor source;
    fillBank (source);
    source.setCurrentProgram (4);
    juce::MemoryBlock chunk;
    source.getCurrentProgramStateInformation (chunk);

    StroviaZR4172AudioProcessor target;
    target.setCurrentProgram (9);
    // The chunk goes into program 9, the target's current program, and takes program 4's active
    // channel with it.
    target.setCurrentProgramStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));

    EXPECT_EQ (target.getCurrentProgram(), 9);
    EXPECT_EQ (target.getActiveChannel(), source.getActiveChannel());
    for (int channel = 0; channel < 2; ++channel)
    {
        source.setActiveChannel (channel);
        target.setActiveChannel (channel);
        EXPECT_EQ (target.getCurrentPresetPath(), source.getCurrentPresetPath());
        for (int i = 0; i < numParameters; ++i)
            EXPECT_FLOAT_EQ (target.getParameter (i), snapped (i, source.getParameter (i)));
    }
    target.setCurrentProgram (8);
    // Program 8 is untouched, so it still has default values and the "Init" name.
    EXPECT_EQ (target.getParameter (index (ParameterIndex::depth)), 0.5f);
    EXPECT_EQ (target.getProgramName (8), "Init");
}

// Audacity hands a program chunk it took when the effect's dialog opened, then writes the values
// the window holds now: the program a preset picked since then belongs to must survive it.
TEST (State, AProgramChunkTheHostWritesStraightBackOverIsTakenAsOutdated)
{
    const auto programOf = [] (const juce::String& pathA, const juce::String& pathB, int active, float offset)
    {
        auto p = std::make_unique<StroviaZR4172AudioProcessor>();
        p->setCurrentProgram (3);
        for (int channel = 0; channel < 2; ++channel)
        {
            p->setActiveChannel (channel);
            p->setCurrentPresetPath (channel == 0 ? pathA : pathB);
            for (int i = 0; i < numParameters; ++i)
                p->setParameter (i, snapped (i, offset + 0.07f * static_cast<float> (channel * 5 + i) / 18.0f));
        }
        p->setCurrentProgram (3);
        p->setActiveChannel (active);
        p->setCurrentProgram (3);
        return p;
    };
    const auto chunkOfProgram = [] (StroviaZR4172AudioProcessor& p)
    {
        juce::MemoryBlock chunk;
        p.getCurrentProgramStateInformation (chunk);
        return chunk;
    };
    const auto liveValues = [] (StroviaZR4172AudioProcessor& p)
    {
        std::vector<float> values;
        for (int i = 0; i < numParameters; ++i)
            values.push_back (p.getParameter (i));
        return values;
    };

    // This is what the host writes right after handing over the chunk: the values from before, the
    // chunk's own values, or nothing.
    enum class Writes
    {
        valuesHeldBefore,
        chunksOwnValues,
        nothing
    };
    const struct
    {
        const char* what;
        bool chunkIsOutdated; // a copy of the program from before the preset was picked
        Writes writes;
        bool programSurvives;
    } cases[] = {
        { "outdated chunk, the values held before written back", true, Writes::valuesHeldBefore, true },
        { "outdated chunk, its own values written", true, Writes::chunksOwnValues, false },
        { "outdated chunk alone", true, Writes::nothing, false },
        { "another program's chunk, its own values written", false, Writes::chunksOwnValues, false },
    };
    for (const auto& c : cases)
    {
        // The program from before is rebuilt instead of kept, because the plug-in instance built
        // from it is changed by the load.
        const auto programBefore = [&] { return programOf ("Subtle/Glass.szrp", "Extreme/Jet Sweep.szrp", 1, 0.3f); };
        auto plugin = programBefore();
        const auto held = liveValues (*plugin);
        // An outdated chunk is a default program on "Init.szrp" paths. The other kind is a program
        // with its own paths and values.
        auto other = c.chunkIsOutdated ? programOf ("Init.szrp", "Init.szrp", 0, 0.0f)
                                       : programOf ("Tempo/Pulse.szrp", "Slow Swirl/Wobble.szrp", 0, 0.5f);
        const auto chunk = chunkOfProgram (*other);
        const auto written = c.writes == Writes::valuesHeldBefore ? held : liveValues (*other);

        plugin->setCurrentProgramStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        if (c.writes != Writes::nothing)
            for (int i = 0; i < numParameters; ++i)
                plugin->setParameter (i, written[static_cast<size_t> (i)]);
        // Posted messages must be delivered before the checks, so any step the processor posted
        // has run by then.
        ASSERT_TRUE (zr4172::test::deliverPostedMessages());

        // The program that should survive is either a fresh copy of the one from before or the
        // program the chunk came from.
        const auto expected = c.programSurvives ? programBefore() : std::move (other);
        EXPECT_EQ (plugin->getActiveChannel(), expected->getActiveChannel()) << c.what;
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_EQ (plugin->getChannelPresetPath (channel), expected->getChannelPresetPath (channel)) << c.what;
        // Whichever program survives, the live values are the ones the host wrote last.
        EXPECT_EQ (liveValues (*plugin), written) << c.what;
        // The other channel as it was in the program that survived.
        const int otherChannel = 1 - expected->getActiveChannel();
        // Switching both processors to the other channel and re-selecting program 3 brings that
        // channel's stored values live, so they can be compared.
        for (auto* p : { plugin.get(), expected.get() })
        {
            p->setActiveChannel (otherChannel);
            p->setCurrentProgram (3);
        }
        EXPECT_EQ (liveValues (*plugin), liveValues (*expected)) << c.what;
    }
}

TEST (State, SnappedValuesReadBackExactly)
{
    struct Case
    {
        ParameterIndex parameter;
        float value;
        const char* text;
        float readBack;
    };
    // Each case lists the value set, the text the preset stores and the value it reads back. Type
    // is stored as model 0 to 2, rateSync as a step from 0 to 18 rounded up, so 0.05525 gives "1".
    // Continuous values are rounded half up to five decimals, so 0.0000049 gives "0.00000" and
    // reads back 0.
    const Case cases[] = {
        { ParameterIndex::phaserType, 0.3f, "1", 0.5f },
        { ParameterIndex::phaserType, 0.0f, "0", 0.0f },
        { ParameterIndex::phaserType, 0.9f, "2", 1.0f },
        { ParameterIndex::rateSync, 0.5f, "9", 0.5f },
        { ParameterIndex::rateSync, 0.0f, "0", 0.0f },
        { ParameterIndex::rateSync, 1.0f, "18", 1.0f },
        { ParameterIndex::rateSync, 0.05524861812591553f, "1", static_cast<float> (1.0 / 18.0) },
        { ParameterIndex::rate, 0.123456f, "0.12346", 0.12346f },
        { ParameterIndex::level, 0.0000049f, "0.00000", 0.0f },
    };
    for (const auto& c : cases)
    {
        StroviaZR4172AudioProcessor p;
        p.setParameter (index (c.parameter), c.value);
        auto document = p.createStateXml (true);
        // Value elements follow table order, so the element at the parameter's index is its own.
        const auto* value = document->getChildByName ("Properties")->getChildElement (index (c.parameter));
        EXPECT_EQ (value->getAllSubText(), c.text) << parameterInfo (c.parameter).id << " " << c.value;

        StroviaZR4172AudioProcessor q;
        EXPECT_EQ (q.loadStateXml (std::move (document), true), PatchLoadResult::loaded);
        EXPECT_FLOAT_EQ (q.getParameter (index (c.parameter)), c.readBack);
    }

    // Every one of the 19 sync steps survives any number of save/load cycles.
    for (int k = 0; k <= 18; ++k)
    {
        StroviaZR4172AudioProcessor p;
        // Every step k/18 must still be stored as step k after three save and load cycles.
        p.setParameter (index (ParameterIndex::rateSync), static_cast<float> (k) / 18.0f);
        for (int cycle = 0; cycle < 3; ++cycle)
            ASSERT_EQ (p.loadStateXml (p.createStateXml (true), true), PatchLoadResult::loaded);
        EXPECT_EQ (p.createStateXml (true)
                       ->getChildByName ("Properties")
                       ->getChildElement (index (ParameterIndex::rateSync))
                       ->getAllSubText(),
                   juce::String (k));
    }
}

TEST (State, PresetReadingRules)
{
    const auto values = [] (const juce::String& level)
    { return juce::String (R"(<Value property="depth" type="number">0.25000</Value>)") + level; };

    struct Case
    {
        const char* name;
        juce::String text;
        PatchLoadResult result;
        float depthAfter, levelAfter;
    };
    // Each case starts from level 0.9 and the 0.5 default depth, so a depth of 0.5 afterwards
    // means nothing was loaded. A level of 0.9 afterwards means the document left level alone. The
    // root tag is matched without letter case, the product id with it. A missing format version is
    // accepted, and the id is taken from a Value's first attribute whatever that attribute is
    // named. Standard XML features are accepted, while a mismatched tag, an unknown entity or a
    // processing instruction rejects the whole document.
    const Case cases[] = {
        { "plain", presetDocument (ourId, values (R"(<Value property="level" type="number">0.75</Value>)")),
          PatchLoadResult::loaded, 0.25f, 0.75f },
        { "root tag in capitals", presetDocument (ourId, values ({})).replace ("varnokPatch", "VARNOKPATCH"),
          PatchLoadResult::loaded, 0.25f, 0.9f },
        { "missing level keeps it", presetDocument (ourId, values ({})), PatchLoadResult::loaded, 0.25f, 0.9f },
        { "id from the first attribute whatever its name",
          presetDocument (ourId, values (R"(<Value name="level" type="number">0.1</Value>)")), PatchLoadResult::loaded,
          0.25f, 0.1f },
        { "newer format",
          presetDocument (ourId.replace ("presetVersion=\"1.0\"", "presetVersion=\"1.5\""), values ({})),
          PatchLoadResult::newerPresetVersion, 0.25f, 0.9f },
        { "no format version", presetDocument (ourId.replace (" presetVersion=\"1.0\"", ""), values ({})),
          PatchLoadResult::loaded, 0.25f, 0.9f },
        { "product id in other letter case", presetDocument (ourId.replace ("varnok", "Varnok"), values ({})),
          PatchLoadResult::otherProduct, 0.5f, 0.9f },
        { "another product", presetDocument (R"(deviceProductID="x")", values ({})), PatchLoadResult::otherProduct,
          0.5f, 0.9f },
        { "no properties", "<varnokPatch><DeviceName/></varnokPatch>", PatchLoadResult::notAPatch, 0.5f, 0.9f },
        { "other root", "<somethingElse><Properties/></somethingElse>", PatchLoadResult::notAPatch, 0.5f, 0.9f },
        { "not xml", "hello", PatchLoadResult::notAPatch, 0.5f, 0.9f },
        { "declaration, byte-order mark, comments, CDATA, references, single quotes",
          juce::String::fromUTF8 ("\xef\xbb\xbf")
              + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- saved by hand -->\r\n"
              + presetDocument (
                  ourId,
                  R"(<!-- x --><Value property='depth'><![CDATA[0.25]]></Value><Value property="level">&#48;.&#x37;5</Value>)"),
          PatchLoadResult::loaded, 0.25f, 0.75f },
        { "mismatched closing tag", presetDocument (ourId, values ({})).replace ("</Properties>", "</Property>"),
          PatchLoadResult::notAPatch, 0.5f, 0.9f },
        { "unknown entity", presetDocument (ourId, R"(<Value property="depth">&nbsp;0.25</Value>)"),
          PatchLoadResult::notAPatch, 0.5f, 0.9f },
        { "processing instruction inside", presetDocument (ourId, "<?x?>" + values ({})), PatchLoadResult::notAPatch,
          0.5f, 0.9f },
        { "unknown ids skipped, later wins",
          presetDocument (
              ourId,
              values (
                  R"(<Value property="warp">1</Value><Value property="level">0.2</Value><Value property="level">0.3</Value>)")),
          PatchLoadResult::loaded, 0.25f, 0.3f },
    };

    for (const auto& c : cases)
    {
        StroviaZR4172AudioProcessor p;
        // Level starts away from its default so a document that leaves level alone is
        // distinguishable from one that resets it.
        p.setParameter (index (ParameterIndex::level), 0.9f);
        EXPECT_EQ (loadPresetText (p, c.text), c.result) << c.name;
        EXPECT_EQ (p.getParameter (index (ParameterIndex::depth)), c.depthAfter) << c.name;
        EXPECT_EQ (p.getParameter (index (ParameterIndex::level)), c.levelAfter) << c.name;
    }
}

TEST (State, PresetLoadsIntoTheActiveChannelOnly)
{
    StroviaZR4172AudioProcessor p;
    p.setCurrentPresetPath ("A.szrp");
    p.setActiveChannel (1);
    p.setCurrentPresetPath ("B.szrp");
    // A preset changes only the active channel's values. The channel's path stays "B.szrp", and
    // the program stays 0.
    EXPECT_EQ (loadPresetText (p, presetDocument (ourId, R"(<Value property="mix">0.125</Value>)")),
               PatchLoadResult::loaded);
    EXPECT_EQ (p.getParameter (index (ParameterIndex::mix)), 0.125f);
    EXPECT_EQ (p.getCurrentPresetPath(), "B.szrp");

    p.setActiveChannel (0);
    // Channel A still holds the 0.5 default mix and its own path.
    EXPECT_EQ (p.getParameter (index (ParameterIndex::mix)), 0.5f);
    EXPECT_EQ (p.getCurrentPresetPath(), "A.szrp");
    EXPECT_EQ (p.getCurrentProgram(), 0);
}

TEST (State, PresetDiffersAtTheThreshold)
{
    // Values are compared with a small tolerance: 0.500009 matches the 0.5 default and 0.50002
    // does not. Switches are compared as on or off, so onBypass 0.7 matches "true". Unknown ids
    // are ignored, and values the document leaves out are not compared.
    const std::pair<const char*, bool> cases[] = {
        { R"(<Value property="depth">0.5</Value>)", false },
        { R"(<Value property="depth">0.500009</Value>)", false },
        { R"(<Value property="depth">0.50002</Value>)", true },
        { R"(<Value property="onBypass">true</Value><Value property="stereo">false</Value>)", false },
        { R"(<Value property="stereo">true</Value>)", true },
        { R"(<Value property="phaserType">0</Value><Value property="rateSync">9</Value>)", false },
        { R"(<Value property="phaserType">1</Value>)", true },
        { R"(<Value property="unknown">7</Value>)", false },
    };
    for (const auto& [values, differs] : cases)
    {
        StroviaZR4172AudioProcessor p;
        p.setParameter (index (ParameterIndex::onBypass), 0.7f); // counts as on
        EXPECT_EQ (p.presetDiffers (juce::parseXML (presetDocument (ourId, values))), differs) << values;
    }

    StroviaZR4172AudioProcessor p;
    // A document with another root, or no document at all, never counts as differing.
    EXPECT_FALSE (p.presetDiffers (
        juce::parseXML ("<other><Properties><Value property=\"depth\">1</Value></Properties></other>")));
    EXPECT_FALSE (p.presetDiffers (nullptr));
}

// Chunks and files come from outside: whatever they hold, the valid part loads, nothing lands
// in a wrong slot, every value reaching the processor is finite and inside 0..1, and audio
// keeps running.
TEST (State, HostileBankDocumentsLoadTheirValidPart)
{
    // The current program index lies far outside int. The document also holds 15 presets, 3
    // channels each and a channel index of 7, so it mixes valid slots with ones that do not exist.
    juce::String text = frame + R"( activePreset="-2147483648999">)";
    for (int p = 0; p < 15; ++p)
    {
        text << "<Preset preset=\"" << p << "\" activeChannel=\"" << (p == 1 ? 7 : 1) << "\">";
        for (int c = 0; c < 3; ++c)
            text << "<Channel channel=\"" << c << "\" presetPath=\"P" << p << "C" << c << ".szrp\">"
                 << "<Value property=\"phaserType\">100</Value><Value property=\"rate\">1e30</Value>"
                 << "<Value property=\"feedback\">7e-66666666666</Value><Value property=\"sync\">1e99999999999</Value>"
                 << "<Value property=\"depth\">nan</Value><Value property=\"mix\">-4</Value>"
                 << "<Value property=\"level\">0.25</Value></Channel>";
        text << "</Preset>";
    }
    text << "</Properties></varnokPatch>";

    zr4172::test::Harness h;
    auto& p = *h.processor;
    const auto chunk = chunkOf (text);
    p.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));

    // The test requires the out-of-range current program to leave program 0 selected with channel
    // 0 active.
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getActiveChannel(), 0);
    for (int program = 0; program < 12; ++program)
    {
        p.setCurrentProgram (program);
        for (int channel = 0; channel < 2; ++channel)
        {
            p.setActiveChannel (channel);
            EXPECT_EQ (p.getCurrentPresetPath(), "P" + juce::String (program) + "C" + juce::String (channel) + ".szrp");
            // Type 100 and rate 1e30 are clamped to 1, mix -4 to 0, and feedback's underflowing
            // exponent reads as 0. Depth's "nan" must become some finite value.
            EXPECT_EQ (p.getParameter (index (ParameterIndex::phaserType)), 1.0f);
            EXPECT_EQ (p.getParameter (index (ParameterIndex::rate)), 1.0f);
            EXPECT_EQ (p.getParameter (index (ParameterIndex::mix)), 0.0f);
            EXPECT_EQ (p.getParameter (index (ParameterIndex::level)), 0.25f);
            EXPECT_EQ (p.getParameter (index (ParameterIndex::feedback)), 0.0f);
            EXPECT_TRUE (std::isfinite (p.getParameter (index (ParameterIndex::depth))));
        }
    }

    // The run covers 400 blocks of 512 samples at 48 kHz, about 4.3 s of audio after the load, and
    // every output sample must be finite.
    const auto source = [] (int64_t n, int) { return zr4172::test::sine (n, 300.0, 48000.0); };
    for (int block = 0; block < 400; ++block)
    {
        const auto& out = h.run (source);
        for (int i = 0; i < out.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (out.getSample (0, i)));
    }
}

TEST (State, MalformedAndOversizedInputIsIgnored)
{
    StroviaZR4172AudioProcessor p;
    p.setParameter (index (ParameterIndex::depth), 0.3f);

    const auto deep = juce::String::repeatedString ("<a>", 100000);
    juce::String huge = frame + ">" + juce::String::repeatedString ("<Value property=\"depth\">0.9</Value>", 200000)
        + "</Properties></varnokPatch>";

    // A document type declaration could define entities that expand for ever.
    const juce::String entities =
        "<!DOCTYPE varnokPatch [<!ENTITY a \"<b>&a;&a;</b>\">]><varnokPatch>&a;</varnokPatch>";
    // The framework's parser never returns from a processing instruction followed by text.
    const juce::String instruction = "<varnokPatch><Properties><?pi?>text</Properties></varnokPatch>";
    // Each text is tried as a bank chunk, a program chunk and a preset. The huge one repeats depth
    // 0.9 many times, yet depth must stay 0.3, so it is rejected whole and not partly loaded.
    const juce::String documents[] = {
        "", "VC2!", "<varnokPatch", deep, huge, "<varnokPatch/>", entities, instruction
    };
    for (const auto& text : documents)
    {
        const auto chunk = chunkOf (text);
        p.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        p.setCurrentProgramStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_EQ (loadPresetText (p, text), PatchLoadResult::notAPatch);
        EXPECT_EQ (p.getParameter (index (ParameterIndex::depth)), 0.3f) << text.substring (0, 40);
    }

    // Broken UTF-8 right before a closing tag's end once made the parser read past the data;
    // a zero byte inside the text once kept the reader in place.
    using namespace std::string_literals;
    // These chunks are built by hand without the closing zero byte, so the reader must rely on the
    // length field alone.
    for (const auto& bytes : { "<varnokPatch><Properties></\xff\xff\xff"s, "<varnokPatch>\xf0</varnokPatch>"s,
                               "<varnokPatch>a\0b</varnokPatch>"s })
    {
        juce::MemoryBlock chunk;
        juce::MemoryOutputStream out (chunk, false);
        out.writeInt (0x21324356);
        out.writeInt (static_cast<int> (bytes.size()));
        out.write (bytes.data(), bytes.size());
        out.flush();
        p.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        p.setCurrentProgramStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_EQ (p.loadPresetData (bytes.data(), bytes.size()), PatchLoadResult::notAPatch);
    }

    const char garbage[] = "not a chunk at all";
    // Bytes without the chunk head, and a null pointer with size 0, must be ignored without a
    // check failing or a crash.
    p.setStateInformation (garbage, sizeof (garbage));
    p.setStateInformation (nullptr, 0);

    // A length field larger than the data reads only what is there.
    auto chunk = chunkOf (presetDocument (ourId, {}));
    // The second 32-bit word is the length field. A huge length must not make the reader go past
    // the chunk's real size.
    static_cast<juce::uint32*> (chunk.getData())[1] = 0x7fffffff;
    p.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    EXPECT_EQ (p.getParameter (index (ParameterIndex::depth)), 0.3f);
}

// The reader's limits hold to the byte and to the level, whichever way the text arrives: a
// preset file, a host chunk or the bytes themselves.
TEST (State, SizeAndNestingLimitsHoldExactly)
{
    // This builds a text of exactly the given byte count by filling spaces between head and tail.
    const auto padded = [] (const juce::String& head, const juce::String& tail, size_t bytes)
    {
        std::string text = head.toStdString();
        text.append (bytes - head.getNumBytesAsUTF8() - tail.getNumBytesAsUTF8(), ' ');
        return text + tail.toStdString();
    };
    const auto depthValue = juce::String (R"(<Value property="depth" type="number">0.25000</Value>)");
    const auto preset =
        juce::String ("<varnokPatch version=\"1.0\"><DeviceName>Strovia ZR4172</DeviceName><Properties ") + ourId + ">"
        + depthValue;
    const auto bank = frame
        + R"( activePreset="0"><Preset preset="0" activeChannel="0"><Channel channel="0" presetPath="Big.szrp">)"
        + depthValue + "</Channel></Preset>";
    const juce::String end ("</Properties></varnokPatch>");
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zr4172-limit.szrp");

    // Exactly maxPatchBytes is accepted and one more byte is refused, whether the text comes
    // through parsePatchText, a preset file or a bank chunk.
    for (const auto& [extra, accepted] : { std::pair { size_t (0), true }, std::pair { size_t (1), false } })
    {
        const auto presetText = padded (preset, end, maxPatchBytes + extra);
        EXPECT_EQ (parsePatchText (presetText.data(), presetText.size()) != nullptr, accepted) << extra;

        StroviaZR4172AudioProcessor fromFile;
        ASSERT_TRUE (file.replaceWithData (presetText.data(), presetText.size()));
        EXPECT_EQ (fromFile.loadPresetFile (file), accepted ? PatchLoadResult::loaded : PatchLoadResult::notAPatch)
            << extra;
        EXPECT_EQ (fromFile.getParameter (index (ParameterIndex::depth)), accepted ? 0.25f : 0.5f) << extra;

        StroviaZR4172AudioProcessor fromChunk;
        const auto chunk = chunkOf (padded (bank, end, maxPatchBytes + extra));
        fromChunk.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_EQ (fromChunk.getParameter (index (ParameterIndex::depth)), accepted ? 0.25f : 0.5f) << extra;
        // An accepted bank names program 0 after the "Big.szrp" path. A refused bank leaves
        // "Init".
        EXPECT_EQ (fromChunk.getProgramName (0), accepted ? "Big" : "Init") << extra;
    }
    file.deleteFile();

    const auto nested = [] (int levels)
    {
        // This gives the root plus levels - 1 nested "a" elements, so the whole document is
        // exactly levels deep.
        return "<varnokPatch>" + juce::String::repeatedString ("<a>", levels - 1) + "x"
            + juce::String::repeatedString ("</a>", levels - 1) + "</varnokPatch>";
    };
    const auto deepest = nested (maxPatchNesting);
    const auto document = parsePatchText (deepest.toRawUTF8(), deepest.getNumBytesAsUTF8());
    ASSERT_NE (document, nullptr);
    // The count starts at 1 for the root element.
    int levels = 1;
    for (auto* e = document->getFirstChildElement(); e != nullptr && e->getTagName() == "a";
         e = e->getFirstChildElement())
        ++levels;
    EXPECT_EQ (levels, maxPatchNesting);
    EXPECT_EQ (document->getAllSubText(), "x");

    const auto tooDeep = nested (maxPatchNesting + 1);
    // One level past maxPatchNesting makes the parser return nothing.
    EXPECT_EQ (parsePatchText (tooDeep.toRawUTF8(), tooDeep.getNumBytesAsUTF8()), nullptr);
}

TEST (State, PresetFilesAreWrittenOnlyInsideThePresetFolder)
{
    StroviaZR4172AudioProcessor p;
    const auto folder = getPresetFolder();
    // The folder sits under the user's home directory and ends in the fixed three-level path.
    EXPECT_TRUE (folder.getFullPathName().endsWith ("Varnok/Presets/StroviaZR4172"));
    EXPECT_TRUE (folder.isAChildOf (juce::File::getSpecialLocation (juce::File::userHomeDirectory)));
    ensurePresetFolderExists();
    ASSERT_TRUE (folder.isDirectory());

    p.setParameter (index (ParameterIndex::feedback), 0.875f);
    const auto inside = folder.getChildFile ("Sub/Bright.szrp");
    ASSERT_TRUE (p.savePresetFile (inside));
    EXPECT_TRUE (inside.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    // Each of these is refused: a path whose ".." leads out of the folder, a sibling of the
    // folder, another extension, a bare ".szrp" name, and an absolute path elsewhere. No file may
    // be created for any of them.
    const juce::File refused[] = {
        folder.getChildFile ("../Escape.szrp"),
        folder.getChildFile ("Sub/../../../Escape.szrp"),
        folder.getParentDirectory().getChildFile ("Outside.szrp"),
        folder.getChildFile ("Bright.xml"),
        folder.getChildFile (".szrp"),
        juce::File ("/tmp/zr4172-not-a-preset-folder/Stray.szrp"),
    };
    for (const auto& file : refused)
    {
        EXPECT_FALSE (p.savePresetFile (file)) << file.getFullPathName();
        EXPECT_FALSE (file.exists()) << file.getFullPathName();
    }

    // The place counts, not the spelling: a link inside the folder that leads out is outside,
    // and the folder reached through a link of its own is inside.
    const auto outside = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zr4172-link-target");
    outside.createDirectory();
    // This creates a link named "Escape" inside the folder that points to a directory outside it.
    ASSERT_TRUE (outside.createSymbolicLink (folder.getChildFile ("Escape"), true));
    EXPECT_FALSE (p.savePresetFile (folder.getChildFile ("Escape/Leak.szrp")));
    EXPECT_FALSE (outside.getChildFile ("Leak.szrp").exists());
    const auto alias = folder.getParentDirectory().getChildFile ("Alias");
    // This link, next to the folder, points at the folder itself, so a save through it must land
    // inside.
    ASSERT_TRUE (folder.createSymbolicLink (alias, true));
    EXPECT_TRUE (p.savePresetFile (alias.getChildFile ("Sub/Linked.szrp")));
    EXPECT_TRUE (folder.getChildFile ("Sub/Linked.szrp").existsAsFile());
    folder.getChildFile ("Escape").deleteFile();
    alias.deleteFile();
    outside.deleteRecursively();

    // A path saved on Windows reaches the same file here.
    const auto resolved = resolvePresetPath ("Sub\\Bright.szrp", folder);
    // Backslashes in a stored relative path are read as folder separators.
    EXPECT_EQ (resolved, inside);
    StroviaZR4172AudioProcessor q;
    EXPECT_EQ (q.loadPresetFile (resolved), PatchLoadResult::loaded);
    EXPECT_EQ (q.getParameter (index (ParameterIndex::feedback)), 0.875f);
    // The file just loaded matches the live values, so it does not count as differing.
    EXPECT_EQ (q.presetDiffers (juce::parseXML (resolved)), false);

    // The initial path names a file nobody wrote: loading it changes nothing.
    EXPECT_EQ (q.loadPresetFile (resolvePresetPath ("Init.szrp", folder)), PatchLoadResult::notAPatch);
    // A failed load leaves the values as they were.
    EXPECT_EQ (q.getParameter (index (ParameterIndex::feedback)), 0.875f);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
