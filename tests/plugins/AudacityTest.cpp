// Strovia ZR4172 — the plug-ins in Audacity 3.2, driven through its scripting pipe, its Effect
// menu and the plug-in's window as a user drives them, on a stage of its own (HostStage.h): both
// plug-ins valid in a fresh Audacity, a factory preset applied to noise sounding exactly as
// zr4172-render renders it, Window Size growing the VST2's window in Audacity's dialog, and
// Preview leaving the VST2's channels and preset names as they were.
// SPDX-License-Identifier: GPL-3.0-or-later

// What Audacity 3.2 cannot be shown to keep: a realtime effect's VST2 state in a saved project.
// Its project stores a realtime effect as the ten parameter values only (RealtimeEffectState::
// WriteXML → VSTEffect::SaveSettings, name=value pairs; reading them back, LoadSettings clears
// any chunk), and a reopened project hands the new instance ten effSetParameter calls and no
// effSetChunk: no call carries the active channel or a preset's name, so channel A and the
// values come back, named as the window names unsaved values.

#include <gtest/gtest.h>

#include "AccessibleTree.h"
#include "AudacityHost.h"
#include "HostStage.h"

#include <juce_audio_formats/juce_audio_formats.h>

// Last: Xlib's macros clash with the framework's and gtest's names.
#include "HostSteps.h"

#include <cmath>
#include <iostream>
#include <limits>

using namespace screen;
using namespace hosts;

namespace
{
const juce::File jetSweep = juce::File (ZR4172_FACTORY_PRESET_DIR).getChildFile ("Extreme/Jet Sweep.szrp");

/** A WAV file's samples; empty when it cannot be read. */
juce::AudioBuffer<float> samplesOf (const juce::File& wav)
{
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (wav.createInputStream().release(), true));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> samples (static_cast<int> (reader->numChannels),
                                      static_cast<int> (reader->lengthInSamples));
    reader->read (&samples, 0, samples.getNumSamples(), 0, true, true);
    return samples;
}

/** The largest difference between two files' samples; infinity when they differ in shape. */
float worstDifference (const juce::File& a, const juce::File& b)
{
    const auto x = samplesOf (a), y = samplesOf (b);
    if (x.getNumSamples() == 0 || x.getNumChannels() != y.getNumChannels() || x.getNumSamples() != y.getNumSamples())
        return std::numeric_limits<float>::infinity();
    float worst = 0.0f;
    for (int channel = 0; channel < x.getNumChannels(); ++channel)
        for (int i = 0; i < x.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (x.getSample (channel, i) - y.getSample (channel, i)));
    return worst;
}

/** zr4172-render's output for the input with a preset. */
juce::File render (const juce::File& input, const juce::File& preset)
{
    const auto output = input.getSiblingFile (input.getFileNameWithoutExtension() + " - rendered.wav");
    run ({ ZR4172_RENDERER, input.getFullPathName(), output.getFullPathName(), "--preset", preset.getFullPathName() },
         60000);
    return output;
}

/** Clicks an accessible widget of Audacity's, once it shows. */
bool clickInAudacity (const juce::String& role, const juce::String& name)
{
    const auto tree = AccessibleTree::waitFor (
        "audacity", [&] (const AccessibleTree& t) { return t.find (role, name).has_value(); }, 10000);
    if (! tree.has_value())
        return false;
    const auto where = tree->widgets[*tree->find (role, name)].centre();
    xdotool ("mousemove " + juce::String (where.x) + " " + juce::String (where.y) + " click 1");
    settle (500);
    return true;
}

/** Audacity on a stage of its own, its plug-in registry written by a first start, the
    factory presets in the preset folder, and its scripting pipe connected. */
struct FreshAudacity
{
    Stage stage { { "audacity" }, onScreenWithAccessibility };
    AudacityHost audacity { stage };
    juce::String problem;

    FreshAudacity()
    {
        if (stage.whyNot().isNotEmpty())
            return;
        if (! juce::File (ZR4172_FACTORY_PRESET_DIR).copyDirectoryTo (presetFolder()))
            problem = "the factory presets could not be copied";
        else if ((problem = audacity.prepare()).isEmpty() && (problem = audacity.registerPlugins()).isEmpty()
                 && ! audacity.open())
            problem = "Audacity's scripting pipe did not answer (see " + audacity.log().getFullPathName() + ")";
    }

    /** Audacity's dialog with the VST2's window in it, showing at 100 %. */
    bool openVst2Window (PluginWindow& window)
    {
        return audacity.openEffect (false).has_value() && window.find (15000);
    }

    /** Applies the open dialog's settings and waits until the dialog has gone. */
    bool apply()
    {
        audacity.keyToEffectDialog ("alt+a");
        return waitUntil ([&] { return ! audacity.effectDialog().has_value(); }, 60000);
    }
};
} // namespace

// A fresh Audacity validates both plug-ins (the LV2 was once refused, Enabled=0 Valid=0). Jet
// Sweep (a type change, feedback 1 and a slow sweep) applied to 5 s of noise in a 44.1 kHz
// project sounds exactly as zr4172-render renders it from the same samples, picked as a user
// picks it: for the VST2 in the plug-in's window (its next-preset arrow, from a new instance's
// "Init" to the first factory preset), for the LV2 in Audacity's own Factory Presets menu (the
// LV2's preset list; Audacity shows no LV2 window of ours). Both hand the values over between
// preparing and the first block, where a glide from the defaults once made them differ.
TEST (Audacity, ValidatesBothPlugInsAndRendersAFactoryPresetAsTheRenderer)
{
    FreshAudacity fresh;
    if (fresh.stage.missing.isNotEmpty())
        GTEST_SKIP() << fresh.stage.missing;
    ASSERT_TRUE (fresh.stage.failed.isEmpty()) << fresh.stage.failed;
    ASSERT_TRUE (fresh.problem.isEmpty()) << fresh.problem;
    auto& audacity = fresh.audacity;

    for (const auto& [what, path] : { std::pair<juce::String, juce::String> ("LV2", lv2Uri()),
                                      std::pair<juce::String, juce::String> ("VST2", vst2Library().getFileName()) })
    {
        const auto entry = audacity.registration (path);
        EXPECT_TRUE (entry.listed && entry.enabled && entry.valid)
            << "Audacity's registry holds the " << what << " as listed " << entry.listed << ", enabled "
            << entry.enabled << ", valid " << entry.valid;
    }

    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    for (const juce::String format : { "VST2", "LV2" }) // the VST2 first: a new instance starts at "Init"
    {
        const auto input = folder.getChildFile ("noise-" + format + ".wav");
        const auto output = folder.getChildFile ("jet-sweep-" + format + ".wav");
        ASSERT_TRUE (audacity.makeNoise (5.0, input)) << format;

        if (format == "VST2")
        {
            PluginWindow window;
            ASSERT_TRUE (fresh.openVst2Window (window)) << "the VST2's window did not show";
            window.clickChild ("presetIncButton_");
            window.waitUntilStill();
            window.saveScreen (screenshotFile ("Audacity VST2 - Jet Sweep picked"));
        }
        else
        {
            ASSERT_TRUE (audacity.openEffect (true).has_value()) << "the LV2's dialog did not show";
            ASSERT_TRUE (clickInAudacity ("push button", "Presets & settings"));
            ASSERT_TRUE (clickInAudacity ("menu", "Factory Presets"));
            xdotool ("key Right"); // a click marks a sub-menu, the key opens it
            ASSERT_TRUE (clickInAudacity ("menu item", "Jet Sweep")) << "Jet Sweep is not in the LV2's presets";
            PluginWindow().saveScreen (screenshotFile ("Audacity LV2 - Jet Sweep picked"));
        }
        ASSERT_TRUE (fresh.apply()) << format << ": the dialog stayed open";
        ASSERT_TRUE (audacity.exportSelection (output)) << format;

        const auto worst = worstDifference (output, render (input, jetSweep));
        std::cout << "Audacity " << format << ", Jet Sweep: worst difference from zr4172-render " << worst << std::endl;
        EXPECT_EQ (worst, 0.0f) << format << ": Audacity's output differs from zr4172-render's";
    }
}

// The VST2's window in Audacity's effect dialog: Window Size 200 % grows the window and the
// dialog's room for it, and 100 % brings both back. Then Preview, which hands the instance the
// program chunk the dialog took when it opened (channel A, the preset picked then) and after it
// the values the window shows: channel B, its preset's name and the other channel's preset are
// still there after it.
TEST (Audacity, Vst2WindowGrowsInTheDialogAndPreviewKeepsItsChannels)
{
    FreshAudacity fresh;
    if (fresh.stage.missing.isNotEmpty())
        GTEST_SKIP() << fresh.stage.missing;
    ASSERT_TRUE (fresh.stage.failed.isEmpty()) << fresh.stage.failed;
    ASSERT_TRUE (fresh.problem.isEmpty()) << fresh.problem;
    ASSERT_TRUE (fresh.audacity.makeNoise (
        3.0, juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("noise.wav")));

    PluginWindow window;
    ASSERT_TRUE (fresh.openVst2Window (window)) << "the VST2's window did not show";
    window.parkMouse();
    window.saveScreen (screenshotFile ("Audacity VST2 - window"));
    changeWindowSizeIn ("Audacity VST2");

    PluginWindow shown;
    ASSERT_TRUE (shown.find (10000));
    const auto& name = layout::child ("presetMenu_");
    const juce::Rectangle<int> nameArea { name.x, name.y, name.width, name.height };
    // A click's outcome shows a moment later: each step waits for the name to change.
    const auto nameChanges = [&] (const juce::Image& from)
    {
        const bool changed = waitUntil ([&] { return match (shown.grab (nameArea), from) < 0.99; }, 5000);
        shown.waitUntilStill();
        return changed;
    };
    const auto initial = shown.grab (nameArea);
    shown.clickChild ("presetIncButton_"); // A: a factory preset
    ASSERT_TRUE (nameChanges (initial)) << "the next-preset arrow changed nothing";
    const auto nameOfA = shown.grab (nameArea);
    shown.clickChild ("abButton_");
    EXPECT_EQ (shown.frameOnceShown ("abButton_", 1), 1) << "B did not become active";
    shown.waitUntilStill();
    const auto nameOfB = shown.grab (nameArea);
    shown.clickChild ("presetIncButton_"); // B: another one
    ASSERT_TRUE (nameChanges (nameOfB)) << "B's next-preset arrow changed nothing";
    ASSERT_LT (match (shown.grab (nameArea), nameOfA), 0.99) << "B shows the same preset name as A";
    const auto beforePreview = shown.grabWindow();

    fresh.audacity.keyToEffectDialog ("alt+p");
    // Preview plays the selection (3 s) and ends by itself; its button says so meanwhile.
    const auto previewing = [] (const AccessibleTree& t) { return t.find ("push button", "Stop Preview").has_value(); };
    EXPECT_TRUE (AccessibleTree::waitFor ("audacity", previewing, 10000).has_value()) << "Preview did not start";
    EXPECT_TRUE (AccessibleTree::waitFor (
                     "audacity", [&] (const AccessibleTree& t) { return ! previewing (t); }, 30000)
                     .has_value())
        << "Preview did not end";
    shown.waitUntilStill();
    shown.saveScreen (screenshotFile ("Audacity VST2 - after Preview"));
    EXPECT_GT (match (shown.grabWindow(), beforePreview), 0.999)
        << "Preview changed the window (channel, preset name or values)";
    EXPECT_EQ (shown.shownFrame ("abButton_"), 1) << "Preview made A active";

    shown.clickChild ("abButton_");
    EXPECT_EQ (shown.frameOnceShown ("abButton_", 0), 0);
    EXPECT_TRUE (waitUntil ([&] { return match (shown.grab (nameArea), nameOfA) > 0.99; }, 5000))
        << "A's preset name did not survive Preview";
}
