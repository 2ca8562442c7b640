// Strovia ZR4172 — the built VST3 and LV2 plug-ins, loaded through the framework's own
// hosting classes as a host would load them, and the renderer next to them; the hosted VST3's
// window also on the screen, at a host's content scale of 2.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessagePump.h"

#include "processor/FactoryPresets.h"
#include "processor/PluginIdentity.h"
#include "processor/StroviaZR4172AudioProcessor.h"
#include <iostream>

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <malloc.h>
#include <thread>

// Last: Xlib's macros would clash with the names of gtest and the framework.
#include "ScreenDriver.h"

namespace
{
const juce::File vst3Bundle (ZR4172_VST3_BUNDLE);
const juce::File lv2Bundle (ZR4172_LV2_BUNDLE);
const juce::File renderer (ZR4172_RENDERER);
const juce::File screenshots (ZR4172_HOST_SCREENSHOTS);
const juce::String lv2Uri (zr4172::identity::lv2Uri);

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct Format
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> create;
    std::function<juce::String()> identifier;
};

/** The framework's LV2 host looks only in its default folders, so the bundle goes into the
    temporary home's ~/.lv2 before the format is made. */
juce::String installLv2Bundle()
{
    const auto target = juce::File ("~/.lv2").getChildFile (lv2Bundle.getFileName());
    if (! target.isDirectory())
        lv2Bundle.copyDirectoryTo (target);
    return lv2Uri;
}

const Format formats[] = {
    { "VST3", [] { return std::make_unique<juce::VST3PluginFormat>(); }, [] { return vst3Bundle.getFullPathName(); } },
    { "LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); }, [] { return installLv2Bundle(); } },
};

void PrintTo (const Format& format, std::ostream* out)
{
    *out << format.name;
}

struct Loaded
{
    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

Loaded load (const Format& f)
{
    Loaded loaded;
    const auto identifier = f.identifier();
    loaded.format = f.create();
    juce::OwnedArray<juce::PluginDescription> found;
    loaded.format->findAllTypesForFile (found, identifier);
    if (found.isEmpty())
        return loaded;

    loaded.description = *found[0];
    juce::String error;
    loaded.instance = loaded.format->createInstanceFromDescription (loaded.description, sampleRate, blockSize, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return loaded;
}

const char* const parameterIds[] = { "onBypass", "phaserType", "rate",  "rateSync", "depth",
                                     "feedback", "mix",        "level", "stereo",   "sync" };

/** The plug-in's ten parameters in index order, found by name: formats add controls of
    their own (bypass, program change) and may list parameters in another order. */
juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& instance)
{
    juce::Array<juce::AudioProcessorParameter*> result;
    for (const auto* id : parameterIds)
        for (auto* p : instance.getParameters())
            if (p->getName (64) == id)
                result.add (p);
    return result;
}

float testSignal (int64_t n, int channel)
{
    const double t = static_cast<double> (n) / sampleRate;
    return static_cast<float> (0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * (220.0 + 110.0 * channel) * t)
                               + 0.1 * std::sin (2.0 * juce::MathConstants<double>::pi * 3100.0 * t));
}

/** Runs `blocks` blocks of the test signal, calling `beforeBlock` ahead of each. */
juce::AudioBuffer<float> render (juce::AudioProcessor& processor, int blocks,
                                 const std::function<void (int)>& beforeBlock = {})
{
    juce::AudioBuffer<float> out (2, blocks * blockSize), block (2, blockSize);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        if (beforeBlock)
            beforeBlock (b);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (ch, i, testSignal (b * blockSize + i, ch));
        processor.processBlock (block, midi);
        for (int ch = 0; ch < 2; ++ch)
            out.copyFrom (ch, b * blockSize, block, ch, 0, blockSize);
    }
    return out;
}

/** Writes `blocks` blocks of the test signal as a stereo 32-bit float WAV file. */
bool writeTestSignal (const juce::File& file, int blocks)
{
    juce::AudioBuffer<float> input (2, blocks * blockSize);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (ch, i, testSignal (i, ch));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), sampleRate, 2, 32, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer (input, 0, input.getNumSamples());
}

/** Runs the renderer on `in` with the given extra options; the rendered samples, or none. */
juce::AudioBuffer<float> runRenderer (const juce::File& in, const juce::File& out, const juce::StringArray& options)
{
    juce::StringArray command { renderer.getFullPathName(), in.getFullPathName(), out.getFullPathName(), "--block",
                                juce::String (blockSize) };
    command.addArray (options);
    juce::ChildProcess child;
    if (! child.start (command))
        return {};
    const auto log = child.readAllProcessOutput();
    if (! child.waitForProcessToFinish (60000) || child.getExitCode() != 0)
    {
        ADD_FAILURE() << log;
        return {};
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (out.createInputStream().release(), true));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> rendered (static_cast<int> (reader->numChannels),
                                       static_cast<int> (reader->lengthInSamples));
    reader->read (&rendered, 0, rendered.getNumSamples(), 0, true, true);
    return rendered;
}

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < std::min (a.getNumSamples(), b.getNumSamples()); ++i)
            largest = std::max (largest, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
    return largest;
}
} // namespace

class HostedPlugin : public ::testing::TestWithParam<Format>
{
};

TEST_P (HostedPlugin, ShowsItsIdentityParametersAndPrograms)
{
    auto loaded = load (GetParam());
    ASSERT_NE (loaded.instance, nullptr);
    auto& d = loaded.description;
    auto& plugin = *loaded.instance;

    EXPECT_EQ (d.name, "Strovia ZR4172");
    EXPECT_EQ (d.manufacturerName, "Varnok");
    EXPECT_FALSE (d.isInstrument);
    if (juce::String (GetParam().name) == "VST3")
    {
        EXPECT_EQ (d.version, zr4172::identity::versionString);
        EXPECT_TRUE (d.category.contains ("Modulation")) << d.category;
    }

    // Ten of ours, plus at most the format's own bypass and program-change controls.
    const auto parameters = ownParameters (plugin);
    ASSERT_EQ (parameters.size(), 10);
    EXPECT_LE (plugin.getParameters().size(), 12);
    if (juce::String (GetParam().name) == "VST3") // the LV2 host formats values itself
    {
        EXPECT_EQ (parameters[0]->getCurrentValueAsText(), "On");
        EXPECT_EQ (parameters[1]->getCurrentValueAsText(), "Type 1");
        EXPECT_EQ (parameters[2]->getCurrentValueAsText(), "5.00");
    }

    if (juce::String (GetParam().name) == "VST3")
    {
        // The twelve bank programs, named after their presets.
        ASSERT_EQ (plugin.getNumPrograms(), 12);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ (plugin.getProgramName (i), "Init") << i;
    }
    else
    {
        // LV2 has presets, not programs: the framework's host lists the factory presets.
        const auto presets = zr4172::factory::hostPresets();
        ASSERT_EQ (plugin.getNumPrograms(), static_cast<int> (presets.size()));
        juce::StringArray listed, expected;
        for (int i = 0; i < plugin.getNumPrograms(); ++i)
            listed.add (plugin.getProgramName (i));
        for (const auto& preset : presets)
            expected.add (preset.label);
        listed.sort (false);
        expected.sort (false);
        EXPECT_EQ (listed, expected);
    }

    EXPECT_FALSE (plugin.acceptsMidi());
    EXPECT_FALSE (plugin.producesMidi());
    EXPECT_EQ (plugin.getLatencySamples(), 0);
}

TEST_P (HostedPlugin, ProcessesAudioAndRestoresItsState)
{
    auto loaded = load (GetParam());
    ASSERT_NE (loaded.instance, nullptr);
    auto& plugin = *loaded.instance;

    plugin.enableAllBuses();
    plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);
    const auto out = render (plugin, 20);

    double difference = 0.0, energy = 0.0;
    for (int i = 0; i < out.getNumSamples(); ++i)
    {
        ASSERT_TRUE (std::isfinite (out.getSample (0, i)));
        difference += std::abs (out.getSample (0, i) - testSignal (i, 0));
        energy += std::abs (out.getSample (0, i));
    }
    EXPECT_GT (energy, 100.0) << "the plug-in went silent";
    EXPECT_GT (difference, 10.0) << "the effect is on by default, the output cannot equal the input";

    auto depth = ownParameters (plugin)[4];
    depth->setValueNotifyingHost (0.875f);
    render (plugin, 2);
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    EXPECT_GT (state.getSize(), 100u);

    depth->setValueNotifyingHost (0.125f);
    render (plugin, 2);
    plugin.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    render (plugin, 2);
    EXPECT_NEAR (depth->getValue(), 0.875f, 1.0e-6f);
    plugin.releaseResources();
}

// A host opens and closes the window many times while audio runs on its own thread; every
// window is the real one, and closing it gives back what opening it took.
TEST_P (HostedPlugin, OpensAndClosesItsWindowWhileAudioRuns)
{
    auto loaded = load (GetParam());
    ASSERT_NE (loaded.instance, nullptr);
    auto& plugin = *loaded.instance;
    ASSERT_TRUE (plugin.hasEditor());

    plugin.enableAllBuses();
    plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            while (running)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (ch, i, testSignal (blocks * blockSize + i, ch));
                plugin.processBlock (buffer, midi);
                if (! std::isfinite (buffer.getSample (0, blockSize - 1)))
                    finite = false;
                ++blocks;
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
            }
        });

    const auto heapInUse = [] { return static_cast<double> (mallinfo2().uordblks); };
    double afterFirst = 0.0;
    constexpr int openings = 12;
    for (int opening = 0; opening < openings; ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        auto* parameter = ownParameters (plugin)[4];
        parameter->setValueNotifyingHost (static_cast<float> (opening % 4) / 4.0f);
        zr4172::test::pumpFor (120); // a few of the window's polls
        EXPECT_EQ (editor->getWidth(), 325);
        EXPECT_EQ (editor->getHeight(), 454);
        editor.reset();
        zr4172::test::pumpFor (20);
        if (opening == 0)
            afterFirst = heapInUse();
    }
    running = false;
    audio.join();

    EXPECT_GT (blocks.load(), openings) << "audio ran while the windows came and went";
    EXPECT_TRUE (finite.load());
    // Eleven more windows may leave a little behind in the framework's caches, never a window's worth.
    EXPECT_LT (heapInUse() - afterFirst, 1024.0 * 1024.0);
    plugin.releaseResources();
}

// Unloading the last instance stops the plug-in's own message thread, which sleeps until it has
// work: the unload must wake it and return, every time, and the next load must start it again.
TEST_P (HostedPlugin, LoadsAndUnloadsRepeatedly)
{
    for (int round = 0; round < 8; ++round)
    {
        auto loaded = load (GetParam());
        ASSERT_NE (loaded.instance, nullptr) << "round " << round;
        auto& plugin = *loaded.instance;
        plugin.enableAllBuses();
        plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        plugin.prepareToPlay (sampleRate, blockSize);
        const auto out = render (plugin, 4);
        double energy = 0.0;
        for (int i = 0; i < out.getNumSamples(); ++i)
            energy += std::abs (out.getSample (0, i));
        EXPECT_TRUE (std::isfinite (energy)) << "round " << round;
        EXPECT_GT (energy, 50.0) << "round " << round << ": the plug-in went silent";
        plugin.releaseResources();
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPlugin, ::testing::ValuesIn (formats),
                          [] (const auto& suite) { return std::string (suite.param.name); });

// The same processor behind every wrapper: the hosted VST3 and LV2 and the renderer give the
// same samples for the same input, settings and block size.
TEST (CrossHost, EveryWrapperGivesTheSameSamples)
{
    auto vst3 = load (formats[0]);
    auto lv2 = load (formats[1]);
    ASSERT_NE (vst3.instance, nullptr);
    ASSERT_NE (lv2.instance, nullptr);

    const int blocks = 120;
    std::vector<juce::AudioBuffer<float>> outputs;
    for (auto* plugin : { vst3.instance.get(), lv2.instance.get() })
    {
        plugin->setPlayConfigDetails (2, 2, sampleRate, blockSize);
        plugin->prepareToPlay (sampleRate, blockSize);
        outputs.push_back (render (*plugin, blocks));
    }
    EXPECT_EQ (largestDifference (outputs[0], outputs[1]), 0.0f);

    // The renderer with its defaults on the same input file.
    const auto folder = juce::File::createTempFile ("cross-host");
    folder.createDirectory();
    const auto in = folder.getChildFile ("in.wav"), out = folder.getChildFile ("out.wav");
    ASSERT_TRUE (writeTestSignal (in, blocks));
    const auto rendered = runRenderer (in, out, {});
    EXPECT_EQ (rendered.getNumSamples(), blocks * blockSize);
    EXPECT_EQ (largestDifference (outputs[0], rendered), 0.0f);
    folder.deleteRecursively();

    // Automation reaches both wrappers at the start of the next block and sounds the same.
    const auto automate = [] (Loaded& loaded)
    {
        auto parameters = ownParameters (*loaded.instance);
        return [parameters] (int block)
        {
            if (block == 10)
                parameters[4]->setValueNotifyingHost (0.9f);
            if (block == 30)
                parameters[1]->setValueNotifyingHost (1.0f);
            if (block == 60)
                parameters[8]->setValueNotifyingHost (1.0f);
            if (block == 90)
                parameters[0]->setValueNotifyingHost (0.0f);
        };
    };
    const auto automatedVst3 = render (*vst3.instance, blocks, automate (vst3));
    const auto automatedLv2 = render (*lv2.instance, blocks, automate (lv2));
    EXPECT_LT (largestDifference (automatedVst3, automatedLv2), 1.0e-6f);
}

// Picking a factory preset in an LV2 host's preset list, as a musician does while the plug-in
// runs: the host's controls show its values at once, and it sounds exactly as the renderer
// loading the same preset file at that moment, as the window's menu does (its changes glide
// and crossfade in).
TEST (HostedLv2, AFactoryPresetPickedInTheHostSoundsAsItsFile)
{
    const auto presets = zr4172::factory::hostPresets();
    const auto folder = juce::File::createTempFile ("host-preset");
    folder.createDirectory();
    const int blocks = 120;
    const auto in = folder.getChildFile ("in.wav");
    ASSERT_TRUE (writeTestSignal (in, blocks));

    for (const auto* label : { "Ten Stage Drift", "Dotted Eighth Flutter" })
    {
        auto lv2 = load (formats[1]);
        ASSERT_NE (lv2.instance, nullptr);
        auto& plugin = *lv2.instance;
        plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        plugin.prepareToPlay (sampleRate, blockSize);

        int program = -1;
        for (int i = 0; i < plugin.getNumPrograms(); ++i)
            if (plugin.getProgramName (i) == label)
                program = i;
        ASSERT_GE (program, 0) << label;
        const auto& preset =
            *std::find_if (presets.begin(), presets.end(), [label] (const auto& p) { return p.label == label; });

        plugin.setCurrentProgram (program);
        const auto parameters = ownParameters (plugin);
        for (int i = 0; i < parameters.size(); ++i)
            EXPECT_EQ (parameters[i]->getValue(), preset.values[static_cast<size_t> (i)])
                << label << ": " << parameterIds[i];
        const auto hosted = render (plugin, blocks);

        const auto file = juce::File (ZR4172_FACTORY_PRESET_DIR).getChildFile (preset.path);
        const auto rendered =
            runRenderer (in, folder.getChildFile ("out.wav"), { "--at", "0", "preset=" + file.getFullPathName() });
        ASSERT_EQ (rendered.getNumSamples(), blocks * blockSize);
        EXPECT_EQ (largestDifference (hosted, rendered), 0.0f) << label;
    }
    folder.deleteRecursively();
}

// A host automating every kind of parameter, one value per block, and the renderer given the
// same values in an automation file: the same samples, the type and effect switches included.
TEST (CrossHost, AnAutomatedRenderEqualsTheHostedVst3)
{
    auto vst3 = load (formats[0]);
    ASSERT_NE (vst3.instance, nullptr);
    auto& plugin = *vst3.instance;
    plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);
    const auto parameters = ownParameters (plugin);
    ASSERT_EQ (parameters.size(), 10);

    struct Change
    {
        int block, parameter;
        float value;
    };
    std::vector<Change> changes;
    for (int b = 5; b < 60; ++b) // a host's ramp of the depth, then of the mix
        changes.push_back ({ b, b < 30 ? 4 : 6, static_cast<float> ((b - 5) % 25) / 24.0f });
    for (const Change c :
         { Change { 12, 5, 1.0f }, Change { 20, 8, 1.0f }, Change { 33, 1, 1.0f }, Change { 45, 9, 1.0f },
           Change { 50, 3, 0.8f }, Change { 62, 2, 0.9f }, Change { 70, 0, 0.0f }, Change { 80, 0, 1.0f },
           Change { 85, 7, 0.9f }, Change { 90, 8, 0.0f } })
        changes.push_back (c);

    const int blocks = 100;
    const auto hosted = render (plugin, blocks,
                                [&] (int block)
                                {
                                    for (const auto& c : changes)
                                        if (c.block == block)
                                            parameters[c.parameter]->setValueNotifyingHost (c.value);
                                });
    plugin.releaseResources();

    // Each change timed in the middle of its block: the renderer applies it from the start.
    juce::String file = "# seconds,id,value\n";
    for (const auto& c : changes)
        file << juce::String::formatted ("%.9f,%s,%.9g\n", (c.block * blockSize + blockSize / 2) / sampleRate,
                                         parameterIds[c.parameter], static_cast<double> (c.value));

    const auto folder = juce::File::createTempFile ("automated-host");
    folder.createDirectory();
    const auto in = folder.getChildFile ("in.wav"), automation = folder.getChildFile ("automation.txt");
    ASSERT_TRUE (writeTestSignal (in, blocks));
    ASSERT_TRUE (automation.replaceWithText (file));
    const auto rendered =
        runRenderer (in, folder.getChildFile ("out.wav"), { "--automation", automation.getFullPathName() });
    const auto unautomated = runRenderer (in, folder.getChildFile ("static.wav"), {});
    folder.deleteRecursively();

    ASSERT_EQ (rendered.getNumSamples(), blocks * blockSize);
    EXPECT_EQ (largestDifference (hosted, rendered), 0.0f);
    EXPECT_GT (largestDifference (hosted, unautomated), 0.1f) << "the automation must change the sound";
}

// A host on a screen of twice the density asks the hosted editor for a scale of 2, which the
// framework hands the plug-in as the VST3 content scale: the host's frame takes the window at
// 650 × 908, and every control shows, pixel for pixel, its frame of the strip drawn at twice
// the density (not the 1x frame enlarged), for the plug-in's own values.
TEST (HostedVst3, DrawsEveryControlFromThe2xPicturesAtAContentScaleOf2)
{
    if (! screen::ScreenReader().isOpen())
        GTEST_SKIP() << "no X display";
    auto loaded = load (formats[0]);
    ASSERT_NE (loaded.instance, nullptr);
    auto& plugin = *loaded.instance;
    plugin.enableAllBuses();
    plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);

    // Values away from the defaults, each showing frame value × (frames − 1) of its strip;
    // the buttons without a parameter at rest.
    struct Shown
    {
        const char* control;
        int parameter; // in ownParameters, -1 for none
        float value;
        int frame;
    };
    const Shown shown[] = {
        { "fileButton_", -1, 0.0f, 0 },        { "presetDecButton_", -1, 0.0f, 0 }, { "presetIncButton_", -1, 0.0f, 0 },
        { "abButton_", -1, 0.0f, 0 },          { "abCopyButton_", -1, 0.0f, 0 },    { "bypassButton_", 0, 0.0f, 0 },
        { "typeKnob_", 1, 1.0f, 2 },           { "rateKnob_", 2, 0.1f, 10 },        { "depthKnob_", 4, 0.2f, 20 },
        { "feedbackKnob_", 5, 0.7f, 70 },      { "mixKnob_", 6, 0.35f, 35 },        { "levelKnob_", 7, 0.9f, 90 },
        { "stereoSpreadButton_", 8, 1.0f, 1 }, { "syncButton_", 9, 0.0f, 0 },
    };
    const auto parameters = ownParameters (plugin);
    ASSERT_EQ (parameters.size(), 10);
    for (const auto& s : shown)
        if (s.parameter >= 0)
            parameters[s.parameter]->setValueNotifyingHost (s.value);
    render (plugin, 2);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setScaleFactor (2.0f);
    editor->addToDesktop (0);
    editor->setVisible (true);
    EXPECT_TRUE (
        zr4172::test::pumpUntil ([&] { return editor->getWidth() == 650 && editor->getHeight() == 908; }, 5000))
        << "the host's frame is " << editor->getWidth() << " x " << editor->getHeight();

    screen::PluginWindow window (2);
    ASSERT_TRUE (zr4172::test::pumpUntil ([&] { return window.find (0); }, 10000))
        << "the window never showed at 200 %";

    for (const auto& s : shown)
    {
        SCOPED_TRACE (s.control);
        const auto& c = zr4172::layout::child (s.control);
        zr4172::test::pumpUntil ([&] { return window.shownFrame (s.control) == s.frame; });
        EXPECT_EQ (window.shownFrame (s.control), s.frame);

        const auto region = window.grab ({ c.x, c.y, c.width, c.height });
        EXPECT_EQ (screen::match (region, window.expectedFrame (c, c.picture, s.frame)), 1.0)
            << "not its frame of the 2x strip";

        // The 1x frame, each pixel doubled: what a window drawn from the 1x pictures would show.
        const auto& info = zr4172::artwork::getInfo (c.picture);
        juce::Image enlarged (juce::Image::RGB, region.getWidth(), region.getHeight(), true);
        {
            juce::Graphics g (enlarged);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.drawImage (zr4172::artwork::getImage (zr4172::artwork::Picture::background), 0, 0, region.getWidth(),
                         region.getHeight(), c.x, c.y, c.width, c.height);
            g.drawImage (zr4172::artwork::getImage (c.picture), 0, 0, region.getWidth(), region.getHeight(), 0,
                         s.frame * info.frameHeight(), info.width, info.frameHeight());
        }
        // Short of what PluginWindow::shownFrame would take for a frame (0.97): the check
        // above tells the two apart.
        EXPECT_LT (screen::match (region, enlarged), 0.97) << "the 1x frame enlarged looks the same";
    }
    EXPECT_TRUE (window.saveScreen (screenshots.getChildFile ("vst3-content-scale-2.png")));

    editor.reset();
    zr4172::test::pumpFor (20);
    plugin.releaseResources();
}

// A preset an LV2 host saves of its own (Ardour's "+", jalv's "Save Preset") is the state the
// host reads from the plug-in with its port values; loaded into a fresh instance, it gives the
// plug-in back exactly: every program, both channels, their paths, the current program.
TEST (HostedLv2, AStateTheHostSavesRestoresEveryProgramAndChannel)
{
    // A bank no fresh instance holds, written by the processor itself.
    StroviaZR4172AudioProcessor bank;
    for (const int program : { 2, 7, 11 })
    {
        bank.setCurrentProgram (program);
        for (const int channel : { 1, 0 })
        {
            bank.setActiveChannel (channel);
            bank.setCurrentPresetPath ("Sub/Program " + juce::String (program) + " " + juce::String (channel)
                                       + ".szrp");
            for (int i = 0; i < 10; ++i)
                bank.setParameter (i, static_cast<float> ((program * 3 + channel * 5 + i) % 19) / 18.0f);
        }
    }
    bank.setActiveChannel (1);
    juce::MemoryBlock chunk;
    bank.getStateInformation (chunk);

    const auto stateStringOf = [] (const juce::MemoryBlock& hostState)
    {
        const auto text = hostState.toString();
        const auto key = text.indexOf ("StateString>");
        const auto start = text.indexOf (key, "\"") + 1;
        return key < 0 ? juce::String() : text.substring (start, text.indexOf (start, "\""));
    };

    auto saving = load (formats[1]);
    ASSERT_NE (saving.instance, nullptr);
    juce::MemoryBlock fresh;
    saving.instance->getStateInformation (fresh);
    const auto freshString = stateStringOf (fresh);
    ASSERT_TRUE (freshString.isNotEmpty()) << fresh.toString();
    // The host's own record with the bank above in place of the fresh one, as if the user had
    // made it in the window.
    const auto withBank = fresh.toString().replace (freshString, chunk.toBase64Encoding());
    saving.instance->setStateInformation (withBank.toRawUTF8(), static_cast<int> (withBank.getNumBytesAsUTF8()));
    juce::MemoryBlock saved;
    saving.instance->getStateInformation (saved);
    ASSERT_EQ (stateStringOf (saved), chunk.toBase64Encoding()) << "the host reads back what the plug-in holds";

    auto restoring = load (formats[1]);
    ASSERT_NE (restoring.instance, nullptr);
    restoring.instance->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    juce::MemoryBlock restored;
    restoring.instance->getStateInformation (restored);
    juce::MemoryBlock restoredChunk;
    ASSERT_TRUE (restoredChunk.fromBase64Encoding (stateStringOf (restored)));
    EXPECT_EQ (restoredChunk, chunk) << "the fresh instance holds the bank byte for byte";
}
