// Strovia ZR4172 — zr4172-render from the outside: its files, its options and its errors.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/StroviaZR4172AudioProcessor.h"

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

// Deprecation warnings are silenced from here to the matching end at the bottom of the file, so
// the deprecated framework calls below, such as the processor's index-based setParameter and
// getParameter, build without warnings.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
// What one run of the renderer gave. A launch that fails is reported as exit code 255, and every
// test requires 0, so such a run always counts as a failure.
struct Result
{
    unsigned exitCode;
    juce::String output;
};

// Runs the renderer binary named by ZR4172_RENDERER with args as separate argv entries and no
// shell, so paths need no quoting.
Result runRenderer (const juce::StringArray& args)
{
    juce::StringArray command { ZR4172_RENDERER };
    command.addArray (args);
    juce::ChildProcess child;
    if (! child.start (command))
        return { 255, "could not start" };
    // This reads until the renderer closes its output. With the default stream flags of start,
    // that is standard output and standard error together, which is where the error tests look for
    // their message.
    const auto output = child.readAllProcessOutput();
    // The exit code is only known once the process has ended, not when its output closes.
    child.waitForProcessToFinish (60000);
    return { child.getExitCode(), output };
}

// Opens a WAV file for reading. The reader owns the stream, and the result is null when the data
// is not WAV, so tests can assert on null before reading.
std::unique_ptr<juce::AudioFormatReader> openWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (file.createInputStream().release(), true));
}

// Each channel is a sine of amplitude 0.5 whose step per sample is 0.03 times (channel + 1), so
// the channels differ. For example, channel 1 at sample 100 gives 0.5 * sin(6), about -0.14. The
// file is written as 24-bit.
void writeWav (const juce::File& file, int channels, int length, double rate)
{
    juce::AudioBuffer<float> audio (channels, length);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < length; ++i)
            audio.setSample (ch, i, 0.5f * std::sin (0.03f * static_cast<float> (i) * static_cast<float> (ch + 1)));
    file.deleteFile(); // an output stream appends to an existing file
    juce::WavAudioFormat wav;
    // The writer owns the stream, and the file is only complete once the writer is destroyed at
    // the end of this function. Callers must not read it earlier.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), rate, static_cast<unsigned> (channels), 24, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, length);
}

// Each test gets its own fresh temporary folder, removed in TearDown, so an output left by one
// test can never satisfy another test's checks.
struct Renderer : ::testing::Test
{
    void SetUp() override
    {
        folder =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zr4172-render", {});
        folder.createDirectory();
    }
    void TearDown() override { folder.deleteRecursively(); }
    // The full path of a file in the test's folder, as the renderer expects on its command line.
    juce::String path (const char* name) const { return folder.getChildFile (name).getFullPathName(); }

    juce::File folder;
};
} // namespace

TEST_F (Renderer, RendersTheDemoWithoutAnInput)
{
    // With only an output path and no input, the renderer renders its built-in demo.
    const auto result = runRenderer ({ path ("demo.wav") });
    ASSERT_EQ (result.exitCode, 0u) << result.output;
    auto reader = openWav (folder.getChildFile ("demo.wav"));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u) << "the demo uses the stereo spread";
    EXPECT_EQ (reader->bitsPerSample, 32u);
    EXPECT_TRUE (reader->usesFloatingPointData);
    // The demo must last more than five seconds at whatever rate it was written.
    EXPECT_GT (reader->lengthInSamples, static_cast<juce::int64> (reader->sampleRate * 5));
    float lowLeft = 0, highLeft = 0, lowRight = 0, highRight = 0;
    // Only the high values are checked: each channel must reach above 0.1 and the left must stay
    // below 2.0, so the demo is neither silent nor clipping wildly.
    reader->readMaxLevels (0, reader->lengthInSamples, lowLeft, highLeft, lowRight, highRight);
    EXPECT_GT (highLeft, 0.1f);
    EXPECT_LT (highLeft, 2.0f);
    EXPECT_GT (highRight, 0.1f);
}

TEST_F (Renderer, KeepsTheInputsChannelsAndLength)
{
    // 30000 samples in blocks of 333 leave a final block of 30 samples (90 × 333 = 29970), so this
    // also checks that a short last block keeps the full length.
    for (const int channels : { 1, 2 })
    {
        writeWav (folder.getChildFile ("in.wav"), channels, 30000, 96000.0);
        const auto result = runRenderer ({ path ("in.wav"), path ("out.wav"), "--type", "3", "--block", "333" });
        ASSERT_EQ (result.exitCode, 0u) << result.output;
        auto reader = openWav (folder.getChildFile ("out.wav"));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->numChannels, static_cast<unsigned> (channels));
        EXPECT_EQ (reader->lengthInSamples, 30000);
        EXPECT_EQ (reader->sampleRate, 96000.0);
    }
    // A mono input with the stereo spread on comes out in stereo.
    const auto result = runRenderer ({ path ("in.wav"), path ("out.wav"), "--set", "stereo=1" });
    ASSERT_EQ (result.exitCode, 0u);
    EXPECT_EQ (openWav (folder.getChildFile ("out.wav"))->numChannels, 2u);
}

TEST_F (Renderer, APresetSoundsLikeItsSettings)
{
    writeWav (folder.getChildFile ("in.wav"), 2, 20000, 48000.0);

    // The reference preset is built by a real processor: depth 0.9, feedback 0.2 and the type
    // parameter at 1.0. The render from --set with --type 3 must then match it byte for byte.
    StroviaZR4172AudioProcessor processor;
    processor.setParameter (zr4172::index (zr4172::ParameterIndex::depth), 0.9f);
    processor.setParameter (zr4172::index (zr4172::ParameterIndex::feedback), 0.2f);
    processor.setParameter (zr4172::index (zr4172::ParameterIndex::phaserType), 1.0f);
    // The processor's state XML, written as text, is the preset file format the renderer's
    // --preset reads.
    ASSERT_TRUE (folder.getChildFile ("p.szrp").replaceWithText (processor.createStateXml (true)->toString()));

    ASSERT_EQ (runRenderer ({ path ("in.wav"), path ("a.wav"), "--preset", path ("p.szrp") }).exitCode, 0u);
    ASSERT_EQ (
        runRenderer ({ path ("in.wav"), path ("b.wav"), "--set", "depth=0.9", "--set", "feedback=0.2", "--type", "3" })
            .exitCode,
        0u);
    ASSERT_EQ (runRenderer ({ path ("in.wav"), path ("c.wav") }).exitCode, 0u);

    // Whole files are compared, headers included, so the samples must be bit-identical, not merely
    // close. The render with defaults (c) must differ, or the preset would have changed nothing.
    juce::MemoryBlock a, b, c;
    folder.getChildFile ("a.wav").loadFileAsData (a);
    folder.getChildFile ("b.wav").loadFileAsData (b);
    folder.getChildFile ("c.wav").loadFileAsData (c);
    EXPECT_EQ (a, b);
    EXPECT_NE (a, c);

    // The built-in demo sounds like the preset too: the preset replaces the demo's settings.
    ASSERT_EQ (runRenderer ({ path ("d.wav"), "--preset", path ("p.szrp") }).exitCode, 0u);
    // Renders the demo with every parameter given explicitly at the processor's value. This must
    // equal the demo rendered with the preset, so the preset overrides all of the demo's settings
    // and not only the three changed here.
    juce::StringArray everyValue { path ("e.wav") };
    for (int i = 0; i < zr4172::numParameters; ++i)
        everyValue.addArray (
            { "--set", juce::String (zr4172::parameterTable[i].id) + "=" + juce::String (processor.getParameter (i)) });
    ASSERT_EQ (runRenderer (everyValue).exitCode, 0u);
    juce::MemoryBlock d, e;
    folder.getChildFile ("d.wav").loadFileAsData (d);
    folder.getChildFile ("e.wav").loadFileAsData (e);
    EXPECT_EQ (d, e);
}

// Reads a whole WAV into a float buffer, or returns an empty buffer when the file cannot be
// opened.
juce::AudioBuffer<float> readAll (const juce::File& file)
{
    auto reader = openWav (file);
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

// Changes given in a file and the same changes given with --at render the same samples, and
// those are what a host gets that hands the processor each value before the block that
// contains its time.
TEST_F (Renderer, AutomationFileAndAtOptionsGiveTheSamplesOfAHost)
{
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    // One second of mono input, so the stereo change at 0.25 s is what makes the output stereo.
    writeWav (folder.getChildFile ("in.wav"), 1, 48000, rate);

    const struct
    {
        double seconds;
        const char* id;
        float value;
    } changes[] = { { 0.0, "depth", 0.2f },    { 0.1, "feedback", 0.9f }, { 0.1, "depth", 0.9f },
                    { 0.25, "stereo", 1.0f },  { 0.3, "mix", 1.0f },      { 0.4, "phaserType", 1.0f },
                    { 0.55, "sync", 1.0f },    { 0.6, "rateSync", 0.7f }, { 0.7, "onBypass", 0.0f },
                    { 0.8, "onBypass", 1.0f }, { 0.9, "level", 0.8f },    { 0.95, "rate", 0.9f } };

    // The file lists them with comments, blanks and spaces; --at gets them in reverse order.
    juce::String file = "# seconds,id,value\n\n";
    juce::StringArray atOptions { path ("in.wav"), path ("at.wav"), "--block", juce::String (block) };
    // The --at options are added in reverse. The renderer must order them by time itself, and the
    // two changes at 0.1 s also reach it in swapped order.
    for (int i = static_cast<int> (std::size (changes)) - 1; i >= 0; --i)
    {
        const auto& c = changes[(size_t) i];
        atOptions.addArray ({ "--at", juce::String (c.seconds), juce::String (c.id) + "=" + juce::String (c.value) });
    }
    for (const auto& c : changes)
        file << "  " << c.seconds << " , " << c.id << "," << c.value << "   # " << c.id << "\n";
    ASSERT_TRUE (folder.getChildFile ("auto.txt").replaceWithText (file));

    const auto fromFile = runRenderer (
        { path ("in.wav"), path ("file.wav"), "--automation", path ("auto.txt"), "--block", juce::String (block) });
    ASSERT_EQ (fromFile.exitCode, 0u) << fromFile.output;
    const auto fromAt = runRenderer (atOptions);
    ASSERT_EQ (fromAt.exitCode, 0u) << fromAt.output;

    juce::MemoryBlock a, b;
    folder.getChildFile ("file.wav").loadFileAsData (a);
    folder.getChildFile ("at.wav").loadFileAsData (b);
    EXPECT_EQ (a, b);

    const auto rendered = readAll (folder.getChildFile ("file.wav"));
    ASSERT_EQ (rendered.getNumChannels(), 2) << "a mono input whose spread is switched on comes out in stereo";

    const auto input = readAll (folder.getChildFile ("in.wav"));
    StroviaZR4172AudioProcessor processor;
    // One input and two output channels, as a host would set up a mono-in, stereo-out plug-in.
    processor.setPlayConfigDetails (1, 2, rate, block);
    processor.prepareToPlay (rate, block);
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    // Index of the first change not yet handed to the processor. This relies on the changes array
    // being sorted by time.
    size_t next = 0;
    float largest = 0.0f, moved = 0.0f;
    for (int start = 0; start < input.getNumSamples(); start += block)
    {
        const int n = std::min (block, input.getNumSamples() - start);
        // A change is applied before the block containing its truncated sample index. For example,
        // 0.1 s is sample 4800, and the block starting at 4608 (18 × 256) ends at 4864, so the
        // change is applied before that block.
        while (next < std::size (changes) && static_cast<int> (changes[next].seconds * rate) < start + n)
        {
            processor.setParameter (zr4172::parameterIndexForId (changes[next].id), changes[next].value);
            ++next;
        }
        // The last block is shorter: 48000 = 187 × 256 + 128. The resize keeps the allocation but
        // not the old samples.
        buffer.setSize (2, n, false, false, true);
        // The buffer is cleared and only channel 0 is filled, so the second output channel starts
        // silent, as a host would pass it for a mono input.
        buffer.clear();
        buffer.copyFrom (0, 0, input, 0, start, n);
        processor.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
            {
                // The largest gap from the renderer's output must be exactly zero.
                largest = std::max (largest, std::abs (buffer.getSample (ch, i) - rendered.getSample (ch, start + i)));
                // The largest change from the input must exceed 0.1, so the equality above cannot
                // come from an unprocessed pass-through.
                moved = std::max (moved, std::abs (buffer.getSample (ch, i) - input.getSample (0, start + i)));
            }
    }
    EXPECT_EQ (largest, 0.0f);
    EXPECT_GT (moved, 0.1f);
}

// A change takes effect at the start of the block that contains its time, also when the time
// falls between two samples: 255.6 samples lies in the first block of 256 (rounding to the
// nearest sample would move it into the second), 256.4 in the second.
TEST_F (Renderer, ATimeBetweenSamplesBelongsToTheBlockThatContainsIt)
{
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    writeWav (folder.getChildFile ("in.wav"), 1, 4 * block, rate);

    int renders = 0;
    // Each call renders to a new file (out1.wav, out2.wav, and so on). The time is written with 15
    // decimals, so a fractional sample position such as 255.6 reaches the renderer intact.
    const auto renderWithChangeAt = [&] (double samples)
    {
        const auto out = path ("out") + juce::String (++renders) + ".wav";
        const auto result = runRenderer ({ path ("in.wav"), out, "--block", juce::String (block), "--at",
                                           juce::String (samples / rate, 15), "depth=1" });
        EXPECT_EQ (result.exitCode, 0u) << result.output;
        juce::MemoryBlock bytes;
        juce::File (out).loadFileAsData (bytes);
        return bytes;
    };
    // What a change taken up by block k gives: its time well inside that block.
    const auto takenBy = [&] (int k) { return renderWithChangeAt (k * block + 100.0); };

    const struct
    {
        double samples;
        int block;
        int wrongBlock;
    } cases[] = {
        { block - 0.4, 0, 1 },
        { block - 0.5, 0, 1 },
        { block + 0.4, 1, 0 },
        { 2 * block - 0.1, 1, 2 },
    };
    // Each case runs the renderer three times: once with the case's own time and once for each
    // reference.
    for (const auto& c : cases)
    {
        const auto rendered = renderWithChangeAt (c.samples);
        EXPECT_EQ (rendered, takenBy (c.block)) << c.samples << " samples: taken by block " << c.block;
        EXPECT_NE (rendered, takenBy (c.wrongBlock)) << c.samples << " samples: not by block " << c.wrongBlock;
    }
}

// Every bad command must exit non-zero with a one-line message containing the given text.
// Afterwards no output exists and the input is unchanged.
TEST_F (Renderer, FailsWithOneClearLine)
{
    writeWav (folder.getChildFile ("in.wav"), 1, 1000, 44100.0);
    juce::MemoryBlock input;
    folder.getChildFile ("in.wav").loadFileAsData (input);
    // A file with a .wav name but text content must be rejected as an unsupported format.
    folder.getChildFile ("text.wav").replaceWithText ("not audio");
    // Well-formed XML that is not this plug-in's state must be refused as a preset.
    folder.getChildFile ("other.szrp")
        .replaceWithText ("<varnokPatch><Properties deviceProductID=\"x\"/></varnokPatch>");
    // Writes an automation file into the test's folder and returns its path.
    const auto automation = [this] (const char* name, const char* text)
    {
        folder.getChildFile (name).replaceWithText (text);
        return path (name);
    };

    struct Case
    {
        juce::StringArray args;
        const char* message;
    };
    const Case cases[] = {
        { { path ("missing.wav"), path ("out.wav") }, "no such file" },
        { { path ("text.wav"), path ("out.wav") }, "unsupported format" },
        { { path ("in.wav"), path ("out.wav"), "--set", "wobble=0.5" }, "unknown parameter id: wobble" },
        { { path ("in.wav"), path ("out.wav"), "--set", "depth=1.5" }, "must lie within 0..1" },
        { { path ("in.wav"), path ("out.wav"), "--set", "depth=loud" }, "is not a number" },
        { { path ("in.wav"), path ("out.wav"), "--type", "4" }, "--type takes 1, 2 or 3" },
        { { path ("in.wav"), path ("out.wav"), "--block", "0" }, "--block must be" },
        { { path ("in.wav"), path ("out.wav"), "--preset", path ("none.szrp") }, "no such preset file" },
        { { path ("in.wav"), path ("out.wav"), "--preset", path ("other.szrp") }, "not a Strovia ZR4172 preset" },
        { { path ("in.wav"), path ("in.wav") }, "refusing to overwrite the input" },
        { { path ("in.wav"), path ("out.wav"), "--loud" }, "unknown option" },
        { { path ("in.wav"), path ("out.wav"), "--at", "0.5" }, "--at needs a value" },
        { { path ("in.wav"), path ("out.wav"), "--at", "soon", "depth=1" }, "--at soon depth=1: time is not a number" },
        { { path ("in.wav"), path ("out.wav"), "--at", "-1", "depth=1" }, "--at -1 depth=1: time must lie within" },
        { { path ("in.wav"), path ("out.wav"), "--at", "1", "depth" }, "--at 1 depth: expected id=value" },
        { { path ("in.wav"), path ("out.wav"), "--at", "1", "depth=2" },
          "--at 1 depth=2: value of depth must lie within 0..1" },
        { { path ("in.wav"), path ("out.wav"), "--at", "1", "preset=" + path ("none.szrp") }, "no such preset file" },
        { { path ("in.wav"), path ("out.wav"), "--at", "1", "preset=" + path ("other.szrp") },
          "not a Strovia ZR4172 preset" },
        { { path ("in.wav"), path ("out.wav"), "--automation", path ("none.txt") }, "no such automation file" },
        { { path ("in.wav"), path ("out.wav"), "--automation",
            automation ("a.txt", "0,depth,1\n# fine\n1,wobble,0.5\n") },
          "a.txt line 3: unknown parameter id: wobble" },
        { { path ("in.wav"), path ("out.wav"), "--automation", automation ("b.txt", "\n0.5 depth 1\n") },
          "b.txt line 2: expected seconds,id,value" },
        { { path ("in.wav"), path ("out.wav"), "--automation", automation ("c.txt", "0,mix,1,2\n") },
          "c.txt line 1: expected seconds,id,value" },
        { { path ("in.wav"), path ("out.wav"), "--automation", automation ("d.txt", "0,mix,1\n2,mix,loud\n") },
          "d.txt line 2: mix is not a number: loud" },
        { { path ("in.wav"), path ("out.wav"), "--automation", automation ("e.txt", "nan,mix,1\n") },
          "e.txt line 1: time must lie within" },
        { { path ("in.wav"), path ("out.wav"), "--automation", automation ("f.txt", "1,mix,-0.5\n") },
          "f.txt line 1: value of mix must lie within 0..1" },
        { {}, "no output file" },
    };
    for (const auto& c : cases)
    {
        const auto result = runRenderer (c.args);
        EXPECT_NE (result.exitCode, 0u) << c.message;
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        // After trimming the trailing newline, any newline left means the message took more than
        // one line.
        EXPECT_EQ (result.output.trim().indexOfChar ('\n'), -1) << "one line: " << result.output;
    }
    // No case may have created out.wav, even those that fail only after reading the input.
    EXPECT_FALSE (folder.getChildFile ("out.wav").exists());
    juce::MemoryBlock inputAfter;
    folder.getChildFile ("in.wav").loadFileAsData (inputAfter);
    // The refused overwrite must leave the input's bytes exactly as they were.
    EXPECT_EQ (inputAfter, input);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
