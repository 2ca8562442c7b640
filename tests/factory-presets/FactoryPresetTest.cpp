// Strovia ZR4172 — the committed factory presets: what they hold, how they were written, how
// loud they are.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/FactoryPresets.h"

#include "DemoSignal.h"
#include "common/RateLaws.h"
#include "processor/PresetFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>
#include <tuple>

// The tests use the processor's deprecated index-based parameter calls.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace zr4172;
using factory::factoryPresets;

namespace
{
const juce::File committedFolder (ZR4172_FACTORY_PRESET_DIR);

// Builds a String from the view's bytes as UTF-8 using its length, so the table's text needs no
// terminating zero.
juce::String text (std::string_view s)
{
    return juce::String::fromUTF8 (s.data(), static_cast<int> (s.size()));
}

// A folder/name label for failure traces.
juce::String describe (const factory::FactoryPreset& preset)
{
    return text (preset.folder) + "/" + text (preset.name);
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}
} // namespace

TEST (FactoryPresets, NamesAreUsableFileNamesAndNoneIsInit)
{
    // Holds lowercased names, so two names differing only in case count as a repeat and insert
    // reports false.
    std::set<juce::String> seen;
    for (const auto& preset : factoryPresets)
    {
        const auto name = text (preset.name);
        EXPECT_TRUE (seen.insert (name.toLowerCase()).second) << "twice: " << name;
        EXPECT_NE (name.toLowerCase(), "init");
        // A name that createLegalFileName leaves unchanged holds no characters the file system
        // would reject.
        EXPECT_EQ (juce::File::createLegalFileName (name), name);
        EXPECT_EQ (juce::File::createLegalFileName (text (preset.folder)), text (preset.folder));
        EXPECT_TRUE (preset.type >= 1 && preset.type <= 3) << name;
        // An empty division means a free-running rate; any other must resolve to an index in the
        // division table.
        EXPECT_TRUE (preset.sweep.division.empty() || factory::divisionIndex (preset) >= 0) << name;
        EXPECT_FALSE (preset.use.empty()) << name;
    }
}

TEST (FactoryPresets, EveryCommittedFileLoadsWithItsIntendedSettings)
{
    for (const auto& preset : factoryPresets)
    {
        SCOPED_TRACE (describe (preset).toStdString());
        StroviaZR4172AudioProcessor processor;
        // ASSERT returns from the whole test, so one unloadable file ends the loop over all
        // presets.
        ASSERT_EQ (processor.loadPresetFile (factory::presetFileIn (committedFolder, preset)), PatchLoadResult::loaded);

        // Read back through the saved text, so the type and the division are snapped to their
        // steps and the knobs to five decimals.
        EXPECT_EQ (processor.getParameterText (index (ParameterIndex::onBypass)), "On");
        EXPECT_EQ (processor.getParameterText (index (ParameterIndex::phaserType)),
                   "Type " + juce::String (preset.type));
        // Switch parameters are read as on when above zero.
        EXPECT_EQ (processor.getParameter (index (ParameterIndex::stereo)) > 0.0f, preset.stereo);
        EXPECT_EQ (processor.getParameter (index (ParameterIndex::sync)) > 0.0f, ! preset.sweep.division.empty());
        EXPECT_NEAR (processor.getParameter (index (ParameterIndex::depth)), preset.depth, 1e-5);
        EXPECT_NEAR (processor.getParameter (index (ParameterIndex::feedback)), preset.feedback, 1e-5);
        EXPECT_NEAR (processor.getParameter (index (ParameterIndex::mix)), preset.mix, 1e-5);
        EXPECT_NEAR (processor.getParameter (index (ParameterIndex::level)), preset.level, 1e-5);

        // Converts the normalized sync and rate values back to a division index and a frequency in
        // Hz.
        const int division = syncDivisionIndex (processor.getParameter (index (ParameterIndex::rateSync)));
        const auto freeHz = static_cast<double> (freeRateHz (processor.getParameter (index (ParameterIndex::rate))));
        if (preset.sweep.division.empty())
        {
            EXPECT_NEAR (freeHz, preset.sweep.hz, preset.sweep.hz * 1e-3);
        }
        else
        {
            EXPECT_EQ (juce::String (syncDivisions[division].name), text (preset.sweep.division));
            // Switching sync off keeps the speed the division has at 120 BPM.
            const double syncedHz = 4.0 / static_cast<double> (syncDivisions[division].cycleEighths);
            EXPECT_NEAR (freeHz, syncedHz, syncedHz * 1e-3);
        }
    }
}

TEST (FactoryPresets, CommittedFilesAreWhatTheWriterAndThePluginWrite)
{
    // A fresh temporary folder for the writer's output, removed at 279 unless an ASSERT has ended
    // the test first.
    const auto scratch =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zr4172-factory", {});
    // savePresetFile below writes into the user's preset folder, which must exist first.
    ensurePresetFolderExists();

    for (const auto& preset : factoryPresets)
    {
        SCOPED_TRACE (describe (preset).toStdString());
        StroviaZR4172AudioProcessor processor;
        factory::applyTo (processor, preset);

        const auto written = factory::presetFileIn (scratch, preset);
        ASSERT_TRUE (factory::writePresetFile (processor, written));
        const auto saved = factory::presetFileIn (getPresetFolder(), preset);
        ASSERT_TRUE (processor.savePresetFile (saved));

        const auto committed = bytesOf (factory::presetFileIn (committedFolder, preset));
        // The writer tool's output, the plug-in's own save and the committed file must match byte
        // for byte.
        EXPECT_EQ (bytesOf (written), committed) << "regenerate with: zr4172-factory-presets";
        EXPECT_EQ (bytesOf (saved), committed);
    }
    scratch.deleteRecursively();
}

// What a host's own preset list hands back when a factory preset is picked loads it into the
// live channel of the current program as the window's menu loads its file: the same values,
// named after its path, every other channel and program left as they were. A host preset the
// plug-in cannot read changes nothing.
TEST (FactoryPresets, APresetPickedInTheHostsListLoadsAsItsFile)
{
    const auto presets = factory::hostPresets();
    // One host preset per table entry.
    ASSERT_EQ (presets.size(), factoryPresets.size());
    for (const auto& preset : presets)
    {
        StroviaZR4172AudioProcessor fromFile, fromHost;
        const auto file = committedFolder.getChildFile (preset.path);
        ASSERT_EQ (fromFile.loadPresetFile (file), PatchLoadResult::loaded) << preset.path;

        // Program 3 and channel 1 are set so the test can see that a host preset leaves both
        // unchanged and loads into them.
        fromHost.setCurrentProgram (3);
        fromHost.setActiveChannel (1);
        // Cleared first so the flag proves that this load set it.
        fromHost.presetChanged = false;
        fromHost.setStateInformation (preset.state.getData(), static_cast<int> (preset.state.getSize()));
        EXPECT_TRUE (fromHost.presetChanged.load()) << preset.path;
        EXPECT_EQ (fromHost.getCurrentProgram(), 3);
        EXPECT_EQ (fromHost.getActiveChannel(), 1);
        EXPECT_EQ (fromHost.getCurrentPresetPath(), preset.path);
        EXPECT_EQ (fromHost.getProgramName (3), file.getFileNameWithoutExtension());
        EXPECT_FALSE (fromHost.presetFileDiffers (file)) << preset.path;
        // Every parameter must match exactly, both the file-loaded processor and the values
        // carried in the host preset.
        for (int i = 0; i < numParameters; ++i)
        {
            EXPECT_EQ (fromHost.getParameter (i), fromFile.getParameter (i)) << preset.path << " " << i;
            EXPECT_EQ (fromHost.getParameter (i), preset.values[static_cast<size_t> (i)]) << preset.path << " " << i;
        }
        fromHost.setActiveChannel (0);
        // Switching back to channel 0 and program 0 shows that they still hold Init.
        EXPECT_EQ (fromHost.getCurrentPresetPath(), "Init.szrp") << "the other channel keeps its own";
        fromHost.setCurrentProgram (0);
        EXPECT_EQ (fromHost.getCurrentPresetPath(), "Init.szrp") << "and so do the other programs";
    }

    // Another product's preset inside, a document of no known kind: nothing changes.
    StroviaZR4172AudioProcessor processor;
    // A marker value that must survive both rejected chunks.
    processor.setParameter (index (ParameterIndex::depth), 0.25f);
    const auto& some = presets.front();
    // Skips the eight header bytes and the trailing zero, the same layout the loop below builds,
    // to get at the XML text.
    auto document = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (some.state.getData()) + 8,
                                                            static_cast<int> (some.state.getSize()) - 9));
    ASSERT_NE (document, nullptr);
    // One variant renames the product identifier, the other renames the document kind; either must
    // be ignored.
    for (const auto& [what, from, to] : { std::tuple<const char*, const char*, const char*> {
                                              "another product's", "com.varnok.strovia.zr4172", "com.other.thing" },
                                          { "no known kind", "varnokHostPreset", "somethingElse" } })
    {
        juce::MemoryBlock chunk;
        const auto text =
            document->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).replace (from, to);
        // The chunk is a 4-byte tag, a 4-byte length in native byte order, then the text with its
        // terminating zero (length + 1 bytes).
        chunk.append ("VC2!", 4);
        const auto length = static_cast<juce::uint32> (text.getNumBytesAsUTF8());
        chunk.append (&length, 4);
        chunk.append (text.toRawUTF8(), length + 1);
        processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_EQ (processor.getParameter (index (ParameterIndex::depth)), 0.25f) << what;
        EXPECT_EQ (processor.getCurrentPresetPath(), "Init.szrp") << what;
    }
}

TEST (FactoryPresets, TheFolderHoldsNothingButTheTable)
{
    std::set<juce::String> expected;
    for (const auto& preset : factoryPresets)
        expected.insert (factory::presetFileIn (committedFolder, preset).getFullPathName());

    std::set<juce::String> found;
    // A recursive search, so any extra or missing file at any depth fails the set comparison.
    for (const auto& entry : juce::RangedDirectoryIterator (committedFolder, true, "*", juce::File::findFiles))
        found.insert (entry.getFile().getFullPathName());
    EXPECT_EQ (found, expected);
}

namespace
{
constexpr double sampleRate = tools::demoSampleRate;
constexpr int blockSize = 512;
// The first settleSamples of each channel are left out of level measurements.
constexpr int settleSamples = 11025; // the level ramp and the LFO glide have ended

/** The renderer's demo (plucked chords), or pink noise at the same peak level: the two
    signals the levels of the table were set with. */
juce::AudioBuffer<float> makeSignal (bool chords)
{
    auto demo = tools::makeDemoSignal();
    if (chords)
        return demo;

    // Pink noise: white noise through one-pole low-passes at staggered corners, summed, which
    // falls by about 3 dB an octave across the audio band.
    juce::AudioBuffer<float> noise (1, demo.getNumSamples());
    // A fixed seed gives the same noise, and so the same measured levels, on every run.
    juce::Random random (4172);
    double b[7] {};
    for (int i = 0; i < noise.getNumSamples(); ++i)
    {
        // White noise in the range [-1, 1).
        const double white = random.nextDouble() * 2.0 - 1.0;
        b[0] = 0.99886 * b[0] + white * 0.0555179;
        b[1] = 0.99332 * b[1] + white * 0.0750759;
        b[2] = 0.96900 * b[2] + white * 0.1538520;
        b[3] = 0.86650 * b[3] + white * 0.3104856;
        b[4] = 0.55000 * b[4] + white * 0.5329522;
        b[5] = -0.7616 * b[5] - white * 0.0168980;
        // b[6] still holds the previous sample's white term here and is replaced just after, a
        // one-sample delay.
        noise.setSample (0, i, static_cast<float> (b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362));
        b[6] = white * 0.115926;
    }
    // Scales the noise so its peak matches the demo's peak, the largest absolute sample.
    noise.applyGain (demo.getMagnitude (0, 0, demo.getNumSamples()) / noise.getMagnitude (0, 0, noise.getNumSamples()));
    return noise;
}

// RMS over every channel after the settling span; the input must be longer than settleSamples or
// the denominator is zero or negative.
double rmsAfterSettling (const juce::AudioBuffer<float>& audio)
{
    double sum = 0.0;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = settleSamples; i < audio.getNumSamples(); ++i)
            sum += juce::square (static_cast<double> (audio.getSample (ch, i)));
    return std::sqrt (sum / (audio.getNumChannels() * (audio.getNumSamples() - settleSamples)));
}

/** The preset file run over the mono signal in a stereo bus, as a host feeds a mono track. */
juce::AudioBuffer<float> process (const juce::File& presetFile, const juce::AudioBuffer<float>& input)
{
    StroviaZR4172AudioProcessor processor;
    EXPECT_EQ (processor.loadPresetFile (presetFile), PatchLoadResult::loaded);
    // A stereo in and out layout, with the mono input copied to both channels of each block.
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    const int length = input.getNumSamples();
    juce::AudioBuffer<float> output (2, length);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    for (int start = 0; start < length; start += blockSize)
    {
        // The last block is shorter when the length is not a multiple of blockSize.
        const int n = std::min (blockSize, length - start);
        // Resizes without keeping or clearing content and without reallocating, since every sample
        // is overwritten just below.
        block.setSize (2, n, false, false, true);
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, input, 0, start, n);
        processor.processBlock (block, midi);
        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, start, block, ch, 0, n);
    }
    processor.releaseResources();
    return output;
}
} // namespace

TEST (FactoryPresets, EveryPresetSoundsAboutAsLoudAsTheDrySignalAndTheOthers)
{
    for (const bool chords : { false, true })
    {
        const auto input = makeSignal (chords);
        const double dryRms = rmsAfterSettling (input);
        const double dryPeak = input.getMagnitude (0, 0, input.getNumSamples());
        double quietest = 100.0, loudest = -100.0;

        for (const auto& preset : factoryPresets)
        {
            SCOPED_TRACE ((describe (preset) + (chords ? ", chords" : ", pink noise")).toStdString());
            const auto output = process (factory::presetFileIn (committedFolder, preset), input);
            // Output RMS over both channels against the mono dry RMS; -200 dB stands in for
            // silence.
            const double gainDb = juce::Decibels::gainToDecibels (rmsAfterSettling (output) / dryRms, -200.0);
            const double peakDb =
                juce::Decibels::gainToDecibels (output.getMagnitude (0, output.getNumSamples()) / dryPeak, -200.0);
            EXPECT_GT (gainDb, -3.5);
            EXPECT_LT (gainDb, 1.0);
            // The loudest output sample may be at most 4 dB above the dry peak.
            EXPECT_LT (peakDb, 4.0) << "a resonance stands out";
            quietest = std::min (quietest, gainDb);
            loudest = std::max (loudest, gainDb);
        }
        // All presets on one signal must lie within 2.5 dB of each other.
        EXPECT_LT (loudest - quietest, 2.5) << (chords ? "chords" : "pink noise");
        std::cout << (chords ? "chords" : "pink noise") << ": presets from " << quietest << " to " << loudest
                  << " dB against the dry signal\n";
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
