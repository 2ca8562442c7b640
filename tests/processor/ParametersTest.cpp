// Strovia ZR4172 — host parameters, program bank and A/B channels.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProcessorHarness.h"
#include "processor/FactoryPresets.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

// The index-based AudioProcessor calls used throughout these tests are deprecated in JUCE, so
// their warnings are silenced up to the matching end macro.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace zr4172;
using zr4172::test::NotificationRecorder;

TEST (Parameters, FreshInstanceShowsTheDefaultsToTheHost)
{
    StroviaZR4172AudioProcessor p;

    const char* names[] = { "onBypass", "phaserType", "rate",  "rateSync", "depth",
                            "feedback", "mix",        "level", "stereo",   "sync" };
    // Continuous values show the 0..1 value scaled to 0..10 with two decimals, so the 0.5 defaults
    // read "5.00". The switches read On or Off, and the type reads as its model.
    const char* texts[] = { "On", "Type 1", "5.00", "5.00", "5.00", "5.00", "5.00", "5.00", "Off", "Off" };

    // The processor exposes exactly 10 parameters and 12 programs, and every loop bound below
    // relies on these counts.
    ASSERT_EQ (p.getNumParameters(), 10);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ (p.getParameterName (i), names[i]);
        EXPECT_EQ (p.getParameterID (i), names[i]);
        EXPECT_EQ (p.getParameterText (i), texts[i]) << names[i];
        EXPECT_EQ (p.getParameter (i), p.getParameterDefaultValue (i));
    }

    ASSERT_EQ (p.getNumPrograms(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (p.getProgramName (i), "Init");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    // A fresh instance raises none of the three flags the editor polls.
    EXPECT_FALSE (p.presetChanged || p.parametersChanged || p.channelChanged);

    // Indices past either end return an empty name or 0 instead of failing.
    EXPECT_EQ (p.getParameterName (10), "");
    EXPECT_EQ (p.getParameter (-1), 0.0f);
    EXPECT_EQ (p.getParameterDefaultValue (10), 0.0f);
    EXPECT_EQ (p.getProgramName (12), "");
}

TEST (Parameters, TextsFollowTheThresholdsAndRoundHalfUp)
{
    struct Case
    {
        ParameterIndex parameter;
        float value;
        const char* text;
    };
    // The type reads Type 1 at 0 and below, Type 2 from at least 0.3 up to 0.5 inclusive, and Type
    // 3 from 0.51. Texts round half up: depth 0.0005 scales to 0.005, which shows "0.01", and
    // rateSync 0.12345 scales to 1.2345, which shows "1.23".
    const Case cases[] = {
        { ParameterIndex::phaserType, 0.0f, "Type 1" },
        { ParameterIndex::phaserType, 0.3f, "Type 2" },
        { ParameterIndex::phaserType, 0.5f, "Type 2" },
        { ParameterIndex::phaserType, 0.51f, "Type 3" },
        { ParameterIndex::phaserType, 1.0f, "Type 3" },
        { ParameterIndex::phaserType, -0.2f, "Type 1" },
        { ParameterIndex::rate, 0.25f, "2.50" },
        { ParameterIndex::rate, 0.025f, "0.25" },
        { ParameterIndex::depth, 0.0005f, "0.01" },
        { ParameterIndex::mix, 1.0f, "10.00" },
        { ParameterIndex::level, 0.0f, "0.00" },
        { ParameterIndex::rateSync, 0.12345f, "1.23" },
        { ParameterIndex::onBypass, 0.0f, "Off" },
        { ParameterIndex::onBypass, 0.001f, "On" },
        { ParameterIndex::sync, 1.0f, "On" },
        // A NaN plays the first model, so the host reads what it hears.
        { ParameterIndex::phaserType, std::numeric_limits<float>::quiet_NaN(), "Type 1" },
        // Likewise a switch is on only above 0, as the audio treats it: a negative or NaN
        // value from a host reads "Off".
        { ParameterIndex::stereo, -1.0f, "Off" },
        { ParameterIndex::sync, -0.0f, "Off" },
        { ParameterIndex::onBypass, -1.0e-7f, "Off" },
        { ParameterIndex::onBypass, std::numeric_limits<float>::quiet_NaN(), "Off" },
        { ParameterIndex::stereo, std::numeric_limits<float>::quiet_NaN(), "Off" },
        { ParameterIndex::sync, -std::numeric_limits<float>::quiet_NaN(), "Off" },
    };

    for (const auto& c : cases)
    {
        // Each case uses a fresh processor, so a value set by one case cannot show in the text of
        // the next.
        StroviaZR4172AudioProcessor p;
        p.setParameter (index (c.parameter), c.value);
        EXPECT_EQ (p.getParameterText (index (c.parameter)), c.text)
            << p.getParameterName (index (c.parameter)) << " = " << c.value;
    }
}

TEST (Parameters, ValuesLiveInTheBankOfTheCurrentProgram)
{
    StroviaZR4172AudioProcessor p;
    p.setParameter (index (ParameterIndex::rateSync), 0.25f);
    EXPECT_EQ (p.getParameter (index (ParameterIndex::rateSync)), 0.25f);
    EXPECT_EQ (p.getParameterText (index (ParameterIndex::rateSync)), "2.50");
    EXPECT_TRUE (p.parametersChanged);

    // Program 3 was never written, so its rateSync still shows the 0.5 default. Returning to
    // program 0 shows the 0.25 stored there.
    p.setCurrentProgram (3);
    EXPECT_EQ (p.getParameter (index (ParameterIndex::rateSync)), 0.5f);
    p.setCurrentProgram (0);
    EXPECT_EQ (p.getParameter (index (ParameterIndex::rateSync)), 0.25f);
}

TEST (Parameters, OutOfRangeIndicesChangeNothing)
{
    StroviaZR4172AudioProcessor p;
    p.setCurrentProgram (2);
    // Selecting program 2 may itself raise parametersChanged, so the flag is cleared here. The
    // check at the end then sees only the out-of-range calls.
    p.parametersChanged = false;

    // Parameter indices 10 and -1 and program indices 12 and -1 lie outside the ranges, and the
    // processor must ignore each of them.
    p.setParameter (10, 0.9f);
    p.setParameter (-1, 0.9f);
    p.setCurrentProgram (12);
    p.setCurrentProgram (-1);

    EXPECT_EQ (p.getCurrentProgram(), 2);
    EXPECT_FALSE (p.parametersChanged);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (p.getParameter (i), p.getParameterDefaultValue (i));
}

TEST (Parameters, ProgramChangeNotifiesTheHostOfAllTenValuesInOrder)
{
    StroviaZR4172AudioProcessor p;
    p.setCurrentProgram (5);
    for (int i = 0; i < 10; ++i)
        p.setParameter (i, 0.05f * static_cast<float> (i + 1));
    p.setCurrentProgram (0);
    // The flags are cleared after leaving program 5, so the check at the end proves the switch
    // back raised all three.
    p.presetChanged = p.parametersChanged = p.channelChanged = false;

    NotificationRecorder recorder;
    p.addListener (&recorder);
    p.setCurrentProgram (5);
    p.removeListener (&recorder);

    // The switch notifies the host once per parameter, in index order, with the values stored in
    // program 5.
    ASSERT_EQ (recorder.changes.size(), 10u);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ (recorder.changes[static_cast<size_t> (i)].first, i);
        EXPECT_EQ (recorder.changes[static_cast<size_t> (i)].second, 0.05f * static_cast<float> (i + 1));
        EXPECT_EQ (p.getParameter (i), 0.05f * static_cast<float> (i + 1));
    }
    EXPECT_TRUE (p.presetChanged && p.parametersChanged && p.channelChanged);
    EXPECT_EQ (p.getCurrentProgram(), 5);
}

// The editor's poll reads "a value changed" first and decides from the other flags whether
// that is a switch of program or preset or an edit of the preset. The processor runs the
// host's listeners in between its own steps, so a listener sees every state a poll on another
// thread could see: whenever a value change shows, the switch must show with it. A program
// change raises the program and channel flags; a preset picked in the host's own preset list,
// which comes as the plug-in's state, the preset flag.
TEST (Parameters, AProgramOrPresetSwitchShowsItsFlagsBeforeAnyValueChange)
{
    struct FlagWatcher : juce::AudioProcessorListener
    {
        // The watcher reads the processor's flags from inside each host callback. This matches
        // what a poll on another thread could see at that moment.
        StroviaZR4172AudioProcessor* processor = nullptr;
        bool channelFlagToo = false;
        int seen = 0, valueWithoutSwitch = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
        {
            ++seen;
            // A program change counts as shown only when both the preset and the channel flags are
            // up. A host preset needs only the preset flag.
            const bool switched = processor->presetChanged && (! channelFlagToo || processor->channelChanged);
            if (processor->parametersChanged && ! switched)
                ++valueWithoutSwitch;
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };

    // This is entry 6 of the factory list, handed over as a state chunk the way a host applies one
    // of its own presets.
    const auto hostPreset = factory::hostPresets()[6];
    const struct
    {
        const char* what;
        std::function<void (StroviaZR4172AudioProcessor&)> make;
        bool channelFlagToo;
    } switches[] = {
        { "a program change", [] (StroviaZR4172AudioProcessor& p) { p.setCurrentProgram (4); }, true },
        { "a preset from the host's list",
          [&hostPreset] (StroviaZR4172AudioProcessor& p)
          { p.setStateInformation (hostPreset.state.getData(), static_cast<int> (hostPreset.state.getSize())); },
          false },
    };
    for (const auto& s : switches)
    {
        StroviaZR4172AudioProcessor p;
        // Clearing the flags first means any flag seen afterwards was raised by the switch.
        p.presetChanged = p.parametersChanged = p.channelChanged = false;
        FlagWatcher watcher;
        watcher.processor = &p;
        watcher.channelFlagToo = s.channelFlagToo;
        p.addListener (&watcher);
        s.make (p);
        p.removeListener (&watcher);

        // The processor must call the listener once per parameter, and no callback may see the
        // value flag without the switch flags.
        EXPECT_EQ (watcher.seen, numParameters) << s.what;
        EXPECT_EQ (watcher.valueWithoutSwitch, 0) << s.what << ": a poll would have marked the old preset modified";
        EXPECT_TRUE (p.parametersChanged && p.presetChanged) << s.what;
        EXPECT_EQ (p.channelChanged.load(), s.channelFlagToo) << s.what;
    }
}

TEST (Parameters, ChannelSwitchAndCopyFollowTheEditorSequence)
{
    StroviaZR4172AudioProcessor p;
    p.setParameter (index (ParameterIndex::depth), 0.9f);
    p.setCurrentPresetPath ("Lead.szrp");

    // Copy A to B: B sounds like A but keeps its own path; nothing live changes.
    p.copyChannel (0, 1);
    EXPECT_EQ (p.getActiveChannel(), 0);
    EXPECT_EQ (p.getChannelPresetPath (1), "Init.szrp");

    // Switch to B the way the editor does it.
    NotificationRecorder recorder;
    p.addListener (&recorder);
    p.setActiveChannel (1);
    // After switching channel, the editor writes every live value back through the host, which
    // gives the 10 notifications counted below.
    for (int i = 0; i < 10; ++i)
        p.setParameterAndNotifyHost (i, p.getParameter (i));
    p.removeListener (&recorder);

    EXPECT_EQ (recorder.changes.size(), 10u);
    EXPECT_EQ (p.getParameter (index (ParameterIndex::depth)), 0.9f);
    EXPECT_EQ (p.getCurrentPresetPath(), "Init.szrp");
    // The program name follows the active channel's preset path: B's "Init.szrp" gives "Init", and
    // A's "Lead.szrp" gives "Lead" once A is active again.
    EXPECT_EQ (p.getProgramName (0), "Init");

    // Changing B leaves A alone.
    p.setParameter (index (ParameterIndex::depth), 0.1f);
    p.setActiveChannel (0);
    EXPECT_EQ (p.getParameter (index (ParameterIndex::depth)), 0.9f);
    EXPECT_EQ (p.getProgramName (0), "Lead");
}

TEST (Parameters, ProgramsAreNamedAfterTheirPresetFiles)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Init.szrp", "Init" },
        { "Sub\\Bright.szrp", "Bright" },
        { "Sub/Deep/Slow Swirl.szrp", "Slow Swirl" },
        { "/home/someone/Lead.v2.szrp", "Lead.v2" },
        { "C:\\Presets\\Wide.szrp", "Wide" },
        { "", "" },
    };
    for (const auto& [path, name] : cases)
    {
        StroviaZR4172AudioProcessor p;
        p.setCurrentPresetPath (path);
        EXPECT_EQ (p.getProgramName (0), name) << path;
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
