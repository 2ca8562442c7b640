// Strovia ZR4172 — the Windows build under Wine against the Linux build on the same machine:
// the Windows VST3 and VST2, loaded by the framework's hosting classes, render what the
// processor renders on Linux; host state and preset files cross between the two systems.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/FactoryPresets.h"
#include "WineEnvironment.h"
#include "processor/PluginIdentity.h"

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>
#include <iostream>

namespace
{
// Root of the Windows build, a path fixed at compile time. The packaged plug-ins sit in a folder
// named after the plug-in.
const juce::File windowsBuild { ZR4172_WINDOWS_BUILD };
const juce::File windowsPackage = windowsBuild.getChildFile (zr4172::identity::pluginName);
const juce::File windowsHost = windowsBuild.getChildFile ("tools/host/zr4172-host.exe");
const juce::File windowsRenderer = windowsBuild.getChildFile ("tools/render/zr4172-render.exe");
const juce::File windowsPresetWriter = windowsBuild.getChildFile ("tools/factory-presets/zr4172-factory-presets.exe");
const juce::File windowsVst3 =
    windowsPackage.getChildFile ("VST3").getChildFile (juce::String (zr4172::identity::pluginName) + ".vst3");
const juce::File windowsVst2 =
    windowsPackage.getChildFile ("VST2").getChildFile (juce::String (zr4172::identity::pluginName) + ".dll");

/** The two systems render the same bits: the processing has no C library call whose last bit
    differs between them (the sweep table's logarithms are taken in double for that reason). */
constexpr float allowedDifference = 0.0f;

/** Runs a Windows program under Wine; its standard output, or a failure with what it said. */
juce::String runWindows (const juce::File& program, const juce::StringArray& args)
{
    // Failures are recorded but not fatal, so the caller goes on and its own checks report what is
    // missing. Carriage returns are removed so Windows output compares equal to the Linux
    // programs' output.
    juce::StringArray command { "wine", program.getFullPathName() };
    command.addArray (args);
    const int code = WineEnvironment::run (command, 120);
    EXPECT_EQ (code, 0) << command.joinIntoString (" ") << "\n" << WineEnvironment::lastOutput;
    return WineEnvironment::lastStandardOutput.removeCharacters ("\r");
}

// The same wrapper for a native program, run without Wine and with its output returned unchanged.
juce::String runLinux (const juce::File& program, const juce::StringArray& args)
{
    juce::StringArray command { program.getFullPathName() };
    command.addArray (args);
    const int code = WineEnvironment::run (command, 120);
    EXPECT_EQ (code, 0) << command.joinIntoString (" ") << "\n" << WineEnvironment::lastOutput;
    return WineEnvironment::lastStandardOutput;
}

// Reads a whole WAV, or returns an empty buffer that worstDifference reports as infinity.
juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

/** Two seconds of a chord over quiet noise: every stage and the feedback have something to do. */
void writeInput (const juce::File& file, int channels)
{
    constexpr double rate = 44100.0;
    juce::AudioBuffer<float> audio (channels, static_cast<int> (rate * 2));
    // A fixed seed makes the noise the same each time the file is written, so a cached input stays
    // valid.
    juce::Random random (25);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const double t = i / rate;
            // Channel 1's fundamental sits 1% higher (111.1 Hz), so the channels differ. The chord
            // peaks at 1.8 × 0.25 = 0.45, plus at most 0.025 of noise.
            const double chord = std::sin (2 * juce::MathConstants<double>::pi * 110.0 * (1 + ch * 0.01) * t)
                + 0.5 * std::sin (2 * juce::MathConstants<double>::pi * 277.2 * t)
                + 0.3 * std::sin (2 * juce::MathConstants<double>::pi * 1318.5 * t);
            audio.setSample (ch, i, static_cast<float> (0.25 * chord) + 0.05f * (random.nextFloat() - 0.5f));
        }
    // Deleted first, since an output stream would append to an existing file.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), rate, static_cast<unsigned> (channels), 32, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

/** The largest difference between two renders, or infinity when their shapes differ. */
float worstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // An empty render also gives infinity, so two missing files can never pass as equal.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples() || a.getNumSamples() == 0)
        return std::numeric_limits<float>::infinity();
    float worst = 0.0f;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
    return worst;
}

// The largest absolute sample over all channels.
float peak (const juce::AudioBuffer<float>& audio)
{
    float peak = 0.0f;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        peak = std::max (peak, audio.getMagnitude (ch, 0, audio.getNumSamples()));
    return peak;
}

// A renderer case. An empty automation text means no automation file is passed.
struct RenderCase
{
    const char* name;
    int channels;
    juce::StringArray options;
    juce::String automation = {};
};

// GoogleTest prints a parameter through this, so failures name the case instead of dumping its
// bytes.
void PrintTo (const RenderCase& c, std::ostream* out)
{
    *out << c.name;
}

// The renderer's cases: each type, stereo and mono, synced at a host tempo, and automation
// that switches the type and steps on the footswitch while the plug-in plays.
const RenderCase renderCases[] = {
    { "type 1, stereo", 2, { "--type", "1", "--set", "feedback=0.7", "--set", "stereo=1" } },
    { "type 2, stereo", 2, { "--type", "2", "--set", "depth=0.9", "--set", "stereo=1" } },
    { "type 3, stereo", 2, { "--type", "3", "--set", "feedback=0.8", "--set", "stereo=1", "--set", "rate=0.7" } },
    { "type 1, mono", 1, { "--type", "1", "--set", "stereo=0" } },
    { "type 2, mono", 1, { "--type", "2", "--set", "stereo=0", "--set", "mix=0.3" } },
    { "type 3, mono", 1, { "--type", "3", "--set", "stereo=0", "--set", "level=0.8" } },
    { "synced at 97 BPM", 2, { "--type", "2", "--set", "sync=1", "--set", "rateSync=0.6", "--tempo", "97" } },
    { "automation: type switch, footswitch, spread switched on",
      1,
      { "--type", "1", "--set", "stereo=0", "--block", "300" },
      "0.25,phaserType,1\n0.5,onBypass,0\n0.8,onBypass,1\n1.0,stereo,1\n1.2,phaserType,0.5\n1.5,feedback,0.9\n" },
};

struct CrossSystemRender : ::testing::TestWithParam<RenderCase>
{
};

TEST_P (CrossSystemRender, TheWindowsPlugInsRenderWhatTheLinuxProcessorRenders)
{
    const auto& c = GetParam();
    // The work folder is shared by all cases. Inputs are written once per channel count and
    // reused.
    const auto work = WineEnvironment::folder.getChildFile ("render");
    work.createDirectory();
    const auto input = work.getChildFile ("input" + juce::String (c.channels) + ".wav");
    if (! input.existsAsFile())
        writeInput (input, c.channels);

    // Two option lists, because the automation file must be named by its Linux path for Linux
    // programs and by its Wine path for Windows ones.
    juce::StringArray options = c.options, windowsOptions = c.options;
    if (c.automation.isNotEmpty())
    {
        const auto list = work.getChildFile ("automation.txt");
        ASSERT_TRUE (list.replaceWithText (c.automation));
        options.addArray ({ "--automation", list.getFullPathName() });
        windowsOptions.addArray ({ "--automation", windowsPath (list) });
    }

    const auto reference = work.getChildFile ("linux-renderer.wav");
    juce::StringArray linuxArgs { input.getFullPathName(), reference.getFullPathName() };
    linuxArgs.addArray (options);
    runLinux (juce::File (ZR4172_RENDERER), linuxArgs);
    const auto expected = readWav (reference);
    // Two silent renders would agree trivially, so the reference must have some level.
    ASSERT_GT (peak (expected), 0.05f) << "the Linux render is silent";

    // The Linux host through the Linux VST3 first: what the hosting itself changes (nothing).
    const auto linuxHosted = work.getChildFile ("linux-vst3.wav");
    // The native host renders through the Linux VST3 with the same options as the renderer.
    juce::StringArray hostArgs { "render", ZR4172_VST3_BUNDLE, input.getFullPathName(), linuxHosted.getFullPathName() };
    hostArgs.addArray (options);
    runLinux (juce::File (ZR4172_HOST), hostArgs);
    EXPECT_EQ (worstDifference (expected, readWav (linuxHosted)), 0.0f) << "Linux VST3 through the framework's host";

    // Each Windows format in turn, hosted by the Windows host under Wine, must reproduce the Linux
    // renderer's output.
    for (const auto& [format, plugin] : { std::pair { "VST3", windowsVst3 }, std::pair { "VST2", windowsVst2 } })
    {
        const auto out = work.getChildFile (juce::String ("windows-") + format + ".wav");
        // Removed first, so a stale render from an earlier case cannot be read if this run writes
        // nothing.
        out.deleteFile();
        juce::StringArray args { "render", windowsPath (plugin), windowsPath (input), windowsPath (out) };
        args.addArray (windowsOptions);
        runWindows (windowsHost, args);
        const float worst = worstDifference (expected, readWav (out));
        std::cout << "[ worst    ] " << c.name << ", Windows " << format << " under Wine against Linux: " << worst
                  << std::endl;
        EXPECT_LE (worst, allowedDifference) << format;
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, CrossSystemRender, ::testing::ValuesIn (renderCases));

/** The host's command for a bank with something to carry in every part: a program chosen, a
    factory preset loaded into its live channel (so its values and path), values changed after,
    all written to out. */
juce::StringArray richState (const juce::String& plugin, const juce::String& hostPreset, const juce::String& program,
                             const juce::String& out)
{
    // The host applies these in the order given: the program is chosen, the preset is loaded, the
    // three values are set, and then the state is written to out.
    return { "state",     plugin,  "--program", program, "--load",       hostPreset, "--set",
             "rate=0.25", "--set", "mix=0.4",   "--set", "phaserType=1", "--out",    out };
}

// SetUp writes the first two factory presets as host-state files, with the paths they carry kept
// in paths so tests can look for them in the saved state.
struct CrossSystemState : ::testing::Test
{
    void SetUp() override
    {
        work = WineEnvironment::folder.getChildFile ("state");
        work.createDirectory();
        const auto presets = zr4172::factory::hostPresets();
        // Two presets are needed so that each direction of the round trip carries different
        // values.
        ASSERT_GE (presets.size(), 2u);
        for (size_t i = 0; i < 2; ++i)
        {
            hostPresets[i] = work.getChildFile ("host-preset-" + juce::String (i) + ".chunk");
            // As the framework's host keeps a VST3's state: the plug-in's own bytes base64-encoded
            // in an XML document.
            juce::XmlElement state ("VST3PluginState");
            state.createNewChildElement ("IComponent")->addTextElement (presets[i].state.toBase64Encoding());
            juce::MemoryBlock wrapped;
            // copyXmlToBinary gives the binary form that getXmlFromBinary in holds reads back.
            juce::AudioProcessor::copyXmlToBinary (state, wrapped);
            ASSERT_TRUE (hostPresets[i].replaceWithData (wrapped.getData(), wrapped.getSize()));
            paths[i] = presets[i].path;
        }
    }

    // A file's bytes, or an empty block when it cannot be read.
    static juce::MemoryBlock bytes (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block;
    }

    /** Whether the plug-in's own part of a host's VST3 state (the framework's host keeps it
        base64-encoded in an XML document) holds a text. */
    static bool holds (const juce::MemoryBlock& state, const juce::String& text)
    {
        // Anything other than a wrapped XML state gives a null document. A null document, a
        // missing IComponent or bad base64 all make this return false.
        const auto document =
            juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
        const auto* component = document != nullptr ? document->getChildByName ("IComponent") : nullptr;
        juce::MemoryBlock plugin;
        if (component == nullptr || ! plugin.fromBase64Encoding (component->getAllSubText()))
            return false;
        // A plain substring search over the plug-in's raw state bytes.
        return std::string (static_cast<const char*> (plugin.getData()), plugin.getSize()).find (text.toStdString())
            != std::string::npos;
    }

    juce::File work;
    juce::File hostPresets[2];
    juce::String paths[2];
};

TEST_F (CrossSystemState, HostStateCrossesBothWaysByteForByte)
{
    // Linux writes, Windows loads and writes back.
    const auto fromLinux = work.getChildFile ("linux.state"),
               backFromWindows = work.getChildFile ("windows-back.state");
    const auto linuxSees =
        runLinux (juce::File (ZR4172_HOST),
                  richState (ZR4172_VST3_BUNDLE, hostPresets[0].getFullPathName(), "5", fromLinux.getFullPathName()));
    const auto windowsSees = runWindows (windowsHost,
                                         { "state", windowsPath (windowsVst3), "--load", windowsPath (fromLinux),
                                           "--out", windowsPath (backFromWindows) });
    // The host reports the chosen program, so program 5 must have survived the writing.
    EXPECT_TRUE (linuxSees.contains ("current program 5")) << linuxSees;
    // The Windows host, loading the Linux state, must report exactly what the Linux host reported.
    EXPECT_EQ (windowsSees, linuxSees);
    EXPECT_TRUE (holds (bytes (fromLinux), paths[0])) << "the live channel's preset path";
    // Writing back without changes must reproduce the Linux file byte for byte.
    EXPECT_EQ (bytes (backFromWindows), bytes (fromLinux));

    // Windows writes, Linux loads and writes back.
    const auto fromWindows = work.getChildFile ("windows.state"),
               backFromLinux = work.getChildFile ("linux-back.state");
    // The reverse direction uses the other preset and program 9, so neither direction can pass on
    // the other's values.
    const auto windowsWrote = runWindows (
        windowsHost,
        richState (windowsPath (windowsVst3), windowsPath (hostPresets[1]), "9", windowsPath (fromWindows)));
    const auto linuxRead = runLinux (juce::File (ZR4172_HOST),
                                     { "state", ZR4172_VST3_BUNDLE, "--load", fromWindows.getFullPathName(), "--out",
                                       backFromLinux.getFullPathName() });
    EXPECT_TRUE (windowsWrote.contains ("current program 9")) << windowsWrote;
    EXPECT_EQ (linuxRead, windowsWrote);
    EXPECT_TRUE (holds (bytes (fromWindows), paths[1])) << "the live channel's preset path";
    EXPECT_EQ (bytes (backFromLinux), bytes (fromWindows));
}

TEST (CrossSystemPresets, FactoryPresetsWrittenOnWindowsAreByteForByteTheLinuxOnes)
{
    // The Windows writer's output must match the committed preset folder: the same count of files
    // and, by relative path, identical contents.
    const auto out = WineEnvironment::folder.getChildFile ("presets-from-windows");
    runWindows (windowsPresetWriter, { "--out", windowsPath (out) });
    const juce::File committed { ZR4172_FACTORY_PRESET_DIR };
    const auto files = committed.findChildFiles (juce::File::findFiles, true, "*.szrp");
    ASSERT_FALSE (files.isEmpty());
    EXPECT_EQ (out.findChildFiles (juce::File::findFiles, true, "*.szrp").size(), files.size());
    for (const auto& file : files)
    {
        const auto written = out.getChildFile (file.getRelativePathFrom (committed));
        EXPECT_TRUE (written.existsAsFile()) << written.getFullPathName();
        EXPECT_TRUE (written.hasIdenticalContentTo (file)) << file.getRelativePathFrom (committed);
    }
}

TEST (CrossSystemPresets, APresetFileSoundsTheSameLoadedOnEitherSystem)
{
    const auto work = WineEnvironment::folder.getChildFile ("preset-renders");
    work.createDirectory();
    const auto input = work.getChildFile ("input.wav");
    writeInput (input, 2);
    const juce::File committed { ZR4172_FACTORY_PRESET_DIR };
    const auto files = committed.findChildFiles (juce::File::findFiles, true, "*.szrp");
    ASSERT_GE (files.size(), 3);
    // The first, middle and last committed presets are each rendered on both systems from the same
    // input.
    for (const auto& preset : { files.getFirst(), files[files.size() / 2], files.getLast() })
    {
        const auto linuxOut = work.getChildFile ("linux.wav"), windowsOut = work.getChildFile ("windows.wav");
        // Only the Windows output is deleted first, so a failed Windows run cannot pass on an
        // earlier render.
        windowsOut.deleteFile();
        runLinux (juce::File (ZR4172_RENDERER),
                  { input.getFullPathName(), linuxOut.getFullPathName(), "--preset", preset.getFullPathName() });
        runWindows (windowsRenderer,
                    { windowsPath (input), windowsPath (windowsOut), "--preset", windowsPath (preset) });
        const float worst = worstDifference (readWav (linuxOut), readWav (windowsOut));
        std::cout << "[ worst    ] " << preset.getFileName() << " loaded on Windows against Linux: " << worst
                  << std::endl;
        EXPECT_LE (worst, allowedDifference) << preset.getFileName();
    }
}
} // namespace
