// Strovia ZR4172 — the plug-ins in Qtractor and MusE, each on a stage of its own (HostStage.h:
// a private X screen with a window manager, a JACK server, a session bus for the hosts' own
// widgets, a HOME of its own): both load the LV2 and the VST2 and open their windows, a value
// set in the host's generic controls reaches the window and stays, the LV2's type control
// offers its types by name, and Window Size 200 % grows the window in the host's frame.
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "HostStage.h"
#include "MuseProject.h"
#include "QtractorSession.h"
#include "controls/FilmStrip.h"

// Last: Xlib's macros clash with the framework's and gtest's names.
#include "HostSteps.h"

using namespace screen;
using namespace hosts;

namespace
{
/** What the screen and the host's accessible tree show, kept for a failure's reader. */
juce::String evidence (const juce::String& host, const juce::String& program)
{
    PluginWindow().saveScreen (screenshotFile (host + " - failed"));
    logFile (host + " - accessible tree").replaceWithText (AccessibleTree (program).listing);
    return " (see " + screenshotFile (host + " - failed").getFullPathName() + " and the accessible tree beside it)";
}

/** A value set in a host's depth control, per format (in tenths, which a slider of the host's
    reaches in pages), and the frame the window's knob shows for it. */
struct Typed
{
    juce::String format, value;

    float number() const { return value.getFloatValue(); }
    int depthFrame() const
    {
        return zr4172::filmStripFrame (number(), 0.0, 1.0, layout::child ("depthKnob_").frames());
    }
};
const Typed typedValues[] { { "LV2", "0.3" }, { "VST2", "0.8" } };

/** The window's depth knob shows the value set in the host, and still does a while later: the
    window wrote no value of its own back over the host's. */
void expectDepthShownAndKept (const juce::String& host, const Typed& typed)
{
    PluginWindow window;
    ASSERT_TRUE (window.find (10000)) << host << ": the window is gone";
    EXPECT_EQ (window.frameOnceShown ("depthKnob_", typed.depthFrame(), {}, 5000), typed.depthFrame())
        << host << ": the window does not show the depth set in the host's control";
    settle (3000);
    EXPECT_EQ (window.shownFrame ("depthKnob_"), typed.depthFrame())
        << host << ": the depth set in the host's control was written over";
}
} // namespace

// Qtractor, its audio engine down (no ALSA sequencer here, as on many a container): each plug-in
// added to a track as a user adds it opens its window; Window Size 200 % and back; a depth set
// in Qtractor's generic form (typed into the LV2's box, stepped on the VST2's slider, which has
// no box) shows on the window's knob, stays, and is what the saved session holds; and the LV2's type slider is labelled with the type's name, for the value the host
// starts with and for the one a click in the window sets.
TEST (Qtractor, LoadsBothPlugInsAndTakesValuesSetInItsForm)
{
    Stage stage ({ "qtractor" }, onScreenWithJackAndAccessibility);
    if (stage.missing.isNotEmpty())
        GTEST_SKIP() << stage.missing;
    ASSERT_TRUE (stage.failed.isEmpty()) << stage.failed;
    QtractorSession session (stage);
    const auto problem = session.prepare();
    ASSERT_TRUE (problem.isEmpty()) << problem;
    ASSERT_TRUE (session.open()) << "Qtractor did not show its session (see " << session.log().getFullPathName() << ")";

    for (const auto& typed : typedValues)
    {
        const auto host = "Qtractor " + typed.format;
        ASSERT_TRUE (session.addPlugin (typed.format))
            << host << ": the window did not open" << evidence (host, "Qtractor");
        PluginWindow window;
        ASSERT_TRUE (window.find (10000)) << host;
        window.parkMouse();
        window.saveScreen (screenshotFile (host + " - window"));
        changeWindowSizeIn (host);

        ASSERT_TRUE (session.openForm (typed.format))
            << host << ": the generic form did not open" << evidence (host, "Qtractor");
        if (typed.format == "LV2")
        {
            EXPECT_EQ (session.formLabel ("phaserType"), "Type 1") << host;
        }
        ASSERT_TRUE (session.setInForm ("depth", typed.number())) << host;
        ASSERT_TRUE (session.raiseWindow (typed.format)) << host;
        expectDepthShownAndKept (host, typed);
        PluginWindow().saveScreen (screenshotFile (host + " - depth set in the form"));

        if (typed.format == "LV2")
        {
            PluginWindow shown;
            ASSERT_TRUE (shown.find (5000));
            shown.clickChild ("type3ShortcutButton_");
            EXPECT_TRUE (waitUntil ([&] { return session.formLabel ("phaserType") == "Type 3"; }, 5000))
                << host << ": the form's type slider reads \"" << session.formLabel ("phaserType") << "\"";
        }
        for (const auto& id : session.windowsOf (typed.format))
            closeWindow (id);
        ASSERT_TRUE (waitUntil ([&] { return session.windowsOf (typed.format).isEmpty(); }, 5000)) << host;
    }

    ASSERT_TRUE (session.save()) << "Qtractor did not save its session";
    for (const auto& typed : typedValues)
    {
        const auto stored = session.storedValue (typed.format, "depth");
        ASSERT_TRUE (stored.has_value()) << typed.format << ": the session stores no depth";
        EXPECT_NEAR (*stored, typed.number(), 1.0e-6) << typed.format << ": the session stores another depth";
    }
    EXPECT_TRUE (session.isRunning());
}

// MusE, with each plug-in in a project that opens its window and MusE's generic controls: a
// depth typed into the generic controls shows on the window's knob, stays, and is what the saved
// project holds; the LV2's type is a combo box offering the three types by name, showing the
// value's; Window Size 200 % and back.
TEST (MusE, LoadsEachPlugInAndTakesValuesTypedIntoItsGenericControls)
{
    HostReport report;
    for (const auto& typed : typedValues)
    {
        const auto host = "MusE " + typed.format;
        Stage stage ({ "muse" }, onScreenWithJackAndAccessibility);
        if (stage.whyNot().isNotEmpty())
        {
            report.skip (host, stage.whyNot());
            continue;
        }
        MuseProject project (stage, typed.format);
        const auto problem = project.prepare();
        ASSERT_TRUE (problem.isEmpty()) << problem;
        ASSERT_TRUE (project.open()) << host << ": no generic controls (see " << project.log().getFullPathName() << ")";
        PluginWindow window;
        ASSERT_TRUE (window.find (20000)) << host << ": the window did not open";
        report.ran.add (host);
        window.parkMouse();
        window.saveScreen (screenshotFile (host + " - window"));

        if (typed.format == "LV2")
        {
            const auto type = project.choiceFor ("phaserType");
            ASSERT_TRUE (type.has_value()) << host << ": the type is no combo box";
            EXPECT_EQ (type->shown, "Type 1") << host;
            EXPECT_EQ (type->items, juce::StringArray ({ "Type 1", "Type 2", "Type 3" })) << host;
        }
        ASSERT_TRUE (project.typeIntoControls ("depth", typed.value)) << host;
        expectDepthShownAndKept (host, typed);
        changeWindowSizeIn (host);

        ASSERT_TRUE (project.save()) << host << ": MusE did not save its project";
        const auto stored = project.storedValue ("depth");
        ASSERT_TRUE (stored.has_value()) << host << ": the project stores no depth";
        EXPECT_NEAR (*stored, typed.number(), 1.0e-6) << host << ": the project stores another depth";
        EXPECT_TRUE (project.isRunning()) << host;
    }
    report.finish();
}
