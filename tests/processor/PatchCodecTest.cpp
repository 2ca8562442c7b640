// Strovia ZR4172 — the saved documents on a program bank alone, without a processor.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/PatchCodec.h"
#include "processor/PatchXml.h"
#include "processor/PluginIdentity.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace zr4172;

namespace
{
/** A value of parameter i that every encoding stores and reads back exactly, different per
    program, channel and parameter so that mix-ups show. */
float storableValue (int program, int channel, int i)
{
    // The 5 and 3 weights give neighbouring programs, channels and parameters different values.
    // Each kind then stays on a grid its encoding reproduces exactly.
    const int k = program * 5 + channel * 3 + i;
    switch (parameterTable[i].kind)
    {
        case ParameterKind::onOffSwitch: return static_cast<float> (k % 2);
        // This yields 0, 0.5 or 1, one value per model type.
        case ParameterKind::modelType: return 0.5f * static_cast<float> (k % 3);
        // This yields one of the 19 steps k/18, which are stored as a step number from 0 to 18.
        case ParameterKind::divisions: return static_cast<float> ((k % 19) / 18.0);
        case ParameterKind::continuous: break;
    }
    // Eighths from 0 to 1 are exact in float and fit within five decimals, so they read back
    // unchanged.
    return static_cast<float> (k % 9) / 8.0f;
}
} // namespace

TEST (PatchCodec, BankDocumentCarriesEveryProgramChannelAndPath)
{
    ProgramBank bank;
    for (int program = 0; program < numPrograms; ++program)
    {
        for (int channel = 0; channel < numChannels; ++channel)
        {
            bank.setPresetPath (program, channel,
                                "Folder " + juce::String (program) + "/P" + juce::String (channel) + ".szrp");
            for (int i = 0; i < numParameters; ++i)
                bank.setValue (program, channel, i, storableValue (program, channel, i));
        }
        // Active channels alternate by program, and program 7 is left current, so a reader that
        // ignores either attribute would fail the checks below.
        bank.setActiveChannel (program, program % 2);
    }
    bank.selectProgram (7);

    const auto document = patch::createBankDocument (bank);
    ProgramBank read;
    // Reading the bank returns the program the document marks current, and also selects it in the
    // target bank.
    EXPECT_EQ (patch::readBankDocument (document.get(), read), 7);
    EXPECT_EQ (read.getCurrentProgram(), 7);
    for (int program = 0; program < numPrograms; ++program)
    {
        EXPECT_EQ (read.getActiveChannel (program), program % 2);
        for (int channel = 0; channel < numChannels; ++channel)
        {
            EXPECT_EQ (read.getPresetPath (program, channel), bank.getPresetPath (program, channel));
            for (int i = 0; i < numParameters; ++i)
                EXPECT_EQ (read.getValue (program, channel, i), bank.getValue (program, channel, i))
                    << "program " << program << " channel " << channel << " " << parameterTable[i].id;
        }
    }

    // The program document carries the current program alone, into whatever program is current.
    const auto program = patch::createProgramDocument (bank);
    // The program document is written while program 7 is current. It lands in whatever program is
    // current in the bank that reads it, here program 2, and takes program 7's active channel, 1,
    // along with it.
    ProgramBank other;
    other.selectProgram (2);
    EXPECT_EQ (patch::readProgramDocument (program.get(), other), 2);
    EXPECT_EQ (other.getActiveChannel (2), 1);
    EXPECT_EQ (other.getValue (2, 0, index (ParameterIndex::depth)),
               bank.getValue (7, 0, index (ParameterIndex::depth)));
    EXPECT_EQ (other.getPresetPath (2, 1), "Folder 7/P1.szrp");
    // Program 7 of the reading bank is left at its defaults, so only the current slot was written.
    EXPECT_EQ (other.getValue (7, 0, index (ParameterIndex::depth)),
               parameterTable[index (ParameterIndex::depth)].defaultValue);
}

TEST (PatchCodec, PresetValuesAreHandedOverInDocumentOrder)
{
    const juce::String properties = R"(<Properties deviceProductID="com.varnok.strovia.zr4172" deviceVersion=")"
        + juce::String (identity::versionString) + R"(" presetVersion="1.0">)";
    const auto documentWith = [] (const juce::String& props)
    {
        // The Values hold an unknown id, a boolean, a rateSync step number, an out-of-range number
        // and a repeated id. This covers every conversion the reader performs.
        const auto text = "<varnokPatch version=\"1.0\"><DeviceName>Strovia ZR4172</DeviceName>" + props
            + R"(<Value property="level" type="number">0.25</Value>)"
            + R"(<Value property="unknown" type="number">0.75</Value>)"
            + R"(<Value property="sync" type="boolean">true</Value>)"
            + R"(<Value property="rateSync" type="number">3</Value>)"
            + R"(<Value property="level" type="number">7</Value>)" + "</Properties></varnokPatch>";
        return parsePatchText (text.toRawUTF8(), text.getNumBytesAsUTF8());
    };

    std::vector<std::pair<int, float>> applied;
    // The callback records every call in order, so both skipped entries and duplicates show.
    const auto record = [&applied] (int index, float value) { applied.emplace_back (index, value); };

    EXPECT_EQ (patch::readPresetDocument (documentWith (properties).get(), record), PatchLoadResult::loaded);
    // The unknown id produces no call, "true" becomes 1, step 3 becomes 3/18, and each repeat of
    // level calls again, so the later value wins.
    const std::vector<std::pair<int, float>> expected {
        { index (ParameterIndex::level), 0.25f },
        { index (ParameterIndex::sync), 1.0f },
        { index (ParameterIndex::rateSync), static_cast<float> (3.0 / 18.0) },
        { index (ParameterIndex::level), 1.0f } // 7 is kept inside 0..1
    };
    EXPECT_EQ (applied, expected);

    applied.clear();
    // A newer format version still applies every value but reports the difference to the caller.
    auto newer = properties.replace ("presetVersion=\"1.0\"", "presetVersion=\"1.5\"");
    EXPECT_EQ (patch::readPresetDocument (documentWith (newer).get(), record), PatchLoadResult::newerPresetVersion);
    EXPECT_EQ (applied, expected);

    applied.clear();
    // The product id is compared with its letter case. A changed case counts as another product
    // and hands over no values.
    EXPECT_EQ (patch::readPresetDocument (documentWith (properties.replace ("zr4172", "ZR4172")).get(), record),
               PatchLoadResult::otherProduct);
    EXPECT_EQ (patch::readPresetDocument (nullptr, record), PatchLoadResult::notAPatch);
    EXPECT_TRUE (applied.empty());
}
