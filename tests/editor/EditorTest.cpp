// Strovia ZR4172 — the plug-in window on a real processor.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork/Artwork.h"
#include "controls/FilmStrip.h"
#include "controls/VarnokButtons.h"
#include "editor/StroviaZR4172AudioProcessorEditor.h"
#include "editor/VarnokSplashScreen.h"
#include "presets/VarnokAlertComponent.h"
#include "presets/VarnokOverwriteComponent.h"
#include "presets/VarnokPresetBrowser.h"
#include "presets/VarnokPresetMenu.h"
#include "processor/FactoryPresets.h"
#include "processor/PluginIdentity.h"
#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"
#include "EditorWindow.h"
#include "MessagePump.h"
#include "NotificationRecorder.h"
#include "Pictures.h"
#include "PresetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

// Tests the plug-in editor on a real processor, mostly through the Window fixture: its processor,
// its recording host and lookups of children by layout name. Each test changes state in one of
// three ways: it sets processor parameters as a host would, clicks or drags a child, or sends
// input through RealInput via the window's peer. It then calls editor->poll() to let the controls
// catch up, because the editor refreshes only on that tick and not at the moment of the change.
// The tests check the child layout, host gestures, the A/B channel swap and copy, preset stepping
// and its alerts, the modal about panel, keyboard focus, repainted areas and drawing at two pixel
// densities. The deprecation-warning suppression opened here stays on for the whole file and
// closes at its last line.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace zr4172;
namespace layout = zr4172::layout;

using namespace zr4172::test;

namespace
{
// Copies one frame out of a picture whose frames are stacked vertically, into a new image one
// frame tall and the picture's full width.
juce::Image frameOf (artwork::Picture picture, int frame)
{
    const auto& info = artwork::getInfo (picture);
    // Passing true clears the new image to transparent, so any transparent pixels of the frame
    // stay transparent when compared with a snapshot.
    juce::Image image (juce::Image::ARGB, info.width, info.frameHeight(), true);
    juce::Graphics g (image);
    // The source rectangle starts at frame * frameHeight; with a frame height of 50, frame 2 reads
    // rows 100 to 149 of the strip.
    g.drawImage (artwork::getImage (picture), 0, 0, info.width, info.frameHeight(), 0, frame * info.frameHeight(),
                 info.width, info.frameHeight());
    return image;
}

/** Clicks, drags and keys as the window system delivers them: through the window's peer, so
    that the framework's focus rules apply as they do in a host. */
struct RealInput
{
    // Takes the peer once, when constructed, so the window must already be on the desktop; the
    // tests call addToDesktop before building a RealInput.
    explicit RealInput (juce::Component& window) : peer (window.getPeer()) {}

    // A press with the left button and then a release with no buttons, both at the same point,
    // which the framework treats as one click.
    void click (juce::Point<int> p)
    {
        send (p, juce::ModifierKeys::leftButtonModifier);
        send (p, 0);
    }

    // Five pressed positions at dy * step / 4 and then a release at the last one. With dy = -30,
    // integer division gives offsets 0, -7, -15, -22 and -30.
    void drag (juce::Point<int> from, int dy)
    {
        for (int step = 0; step <= 4; ++step)
            send (from + juce::Point<int> (0, dy * step / 4), juce::ModifierKeys::leftButtonModifier);
        send (from + juce::Point<int> (0, dy), 0);
    }

    // Goes to the peer rather than to a component, so the framework's focus rules pick the
    // component that receives the key.
    void key (const juce::KeyPress& key) { peer->handleKeyPress (key); }

    juce::ComponentPeer* const peer;

private:
    // Every event carries its own later timestamp; the framework's double-click test compares
    // these times, not the real clock.
    void send (juce::Point<int> p, int buttons)
    {
        // A second apart: no two clicks make a double-click.
        time += 1000;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(),
                                juce::ModifierKeys (buttons), juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time);
    }

    // Starts at the current clock and grows by 1000 with each event sent.
    juce::int64 time = juce::Time::currentTimeMillis();
};

// Integer centre of a table row: a row at x 10 with width 31 gives x 10 + 15 = 25.
juce::Point<int> centreOf (const layout::Child& row)
{
    return { row.x + row.width / 2, row.y + row.height / 2 };
}

} // namespace

// Checks that every layout-table row has a child with that name and exact bounds, and that the
// children are in the table's order. Rows marked hidden must start invisible.
TEST (Editor, ChildrenFollowTheLayoutTable)
{
    Window w;
    EXPECT_EQ (w.editor->getWidth(), 325);
    EXPECT_EQ (w.editor->getHeight(), 454);

    // Starting at -1 lets the first row's child sit at any index, including 0.
    int lastIndex = -1;
    for (const auto& row : layout::windowChildren)
    {
        auto& c = w.child (row.name);
        EXPECT_EQ (c.getName(), juce::String (row.name.data(), row.name.size()));
        EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (row.x, row.y, row.width, row.height)) << row.name;
        // A higher child index paints above a lower one, so the increasing-index check makes the
        // table's order the painting order.
        const int index = w.editor->getIndexOfChildComponent (&c);
        EXPECT_GT (index, lastIndex) << row.name << " lies above the rows before it";
        lastIndex = index;
        if (row.visibility == layout::Visibility::hidden)
        {
            EXPECT_FALSE (c.isVisible()) << row.name;
        }
    }

    // Sync is off at first: the free rate knob shows, the synced one waits below it.
    EXPECT_TRUE (w.child ("rateKnob_").isVisible());
    EXPECT_FALSE (w.child ("rateSyncKnob_").isVisible());
    // An unknown name gives nullptr, so the tests can tell a missing child from a hidden one.
    EXPECT_EQ (w.editor->getChild ("noSuchChild_"), nullptr);
}

TEST (Editor, ControlsFollowTheHostWithinOnePollAndSendNothingBack)
{
    Window w;
    // One value per parameter, mixing extremes with values that fall between the steps of stepped
    // controls.
    const float values[numParameters] = { 0.0f, 1.0f, 0.2f, 0.7f, 0.9f, 0.1f, 0.35f, 0.8f, 1.0f, 0.0f };
    for (int i = 0; i < numParameters; ++i)
        w.processor.setParameter (i, values[i]);
    // Clears the processor's channel flag and the host's record, so anything recorded after this
    // point comes from the poll alone.
    w.processor.channelChanged = false;
    w.host.changes.clear();

    w.editor->poll();

    for (const auto& row : layout::windowChildren)
    {
        if (row.action != layout::Action::parameter)
            continue;
        auto& c = w.child (row.name);
        if (auto* slider = dynamic_cast<juce::Slider*> (&c))
        {
            // Stepped controls show the nearest of their steps.
            const double step = slider->getInterval();
            // Rounds to the nearest step. With a step of 0.5, the value 0.2 gives floor(0.4 + 0.5)
            // = 0, 0.7 gives floor(1.4 + 0.5) * 0.5 = 0.5, and 0.9 gives floor(1.8 + 0.5) * 0.5 =
            // 1.0.
            const double shown =
                step > 0.0 ? step * std::floor (values[row.parameter] / step + 0.5) : values[row.parameter];
            EXPECT_NEAR (slider->getValue(), shown, 1.0e-6) << row.name;
        }
        else
            EXPECT_EQ (dynamic_cast<juce::Button&> (c).getToggleState(), values[row.parameter] > 0.0f) << row.name;
    }
    EXPECT_TRUE (w.host.changes.empty()) << "a refresh is not a gesture";
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (w.processor.getParameter (i), values[i]) << "the snapped lever must not write back";
    EXPECT_FALSE (w.processor.parametersChanged);

    // A value changed by the host after the poll shows on the next one, and only then.
    w.processor.setParameter (index (ParameterIndex::rate), 0.6f);
    // Without a poll, the knob still shows the value it took at the earlier poll.
    EXPECT_NEAR (w.child<juce::Slider> ("rateKnob_").getValue(), 0.2, 1.0e-6);
    w.editor->poll();
    EXPECT_NEAR (w.child<juce::Slider> ("rateKnob_").getValue(), 0.6, 1.0e-6);
}

TEST (Editor, AChangeArrivingDuringThePollIsNotLost)
{
    // While the poll refreshes the controls, the host changes another value (here from the
    // moment the synced-rate knob becomes visible). The flag raised then must survive the
    // poll, so that the next tick shows the new value.
    Window w;
    // Makes a host change from inside the poll itself: when the poll makes the synced-rate knob
    // visible, this listener writes depth.
    struct ChangeOnShow : juce::ComponentListener
    {
        StroviaZR4172AudioProcessor* processor = nullptr;
        void componentVisibilityChanged (juce::Component& c) override
        {
            if (c.isVisible())
                processor->setParameter (index (ParameterIndex::depth), 0.95f);
        }
    } changeOnShow;
    changeOnShow.processor = &w.processor;
    // Registered before sync is turned on, so the visibility change that the coming poll causes
    // reaches the listener.
    w.child ("rateSyncKnob_").addComponentListener (&changeOnShow);

    w.processor.setParameter (index (ParameterIndex::sync), 1.0f);
    w.editor->poll();
    // The listener is a local that is destroyed before the window, so it is detached here to keep
    // the knob from holding it afterwards.
    w.child ("rateSyncKnob_").removeComponentListener (&changeOnShow);

    // Confirms the listener fired during the poll, so the flag check that follows is meaningful.
    ASSERT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), 0.95f);
    // Still raised after the poll; a poll that cleared the flag at its end would erase this change
    // until some other value moved.
    EXPECT_TRUE (w.processor.parametersChanged);
    w.editor->poll();
    EXPECT_NEAR (w.child<juce::Slider> ("depthKnob_").getValue(), 0.95, 1.0e-6);
}

TEST (Editor, GesturesReachTheProcessorWithTheirIndexAndValue)
{
    Window w;
    for (const auto& row : layout::windowChildren)
    {
        if (row.action != layout::Action::parameter)
            continue;
        w.host.changes.clear();
        auto& c = w.child (row.name);
        float expected;
        if (auto* slider = dynamic_cast<juce::Slider*> (&c))
        {
            // Synchronous notification makes the slider's listener, and so the write to the
            // processor, run before this call returns.
            slider->setValue (slider->getMaximum(), juce::sendNotificationSync);
            // Read back from the slider, not taken from getMaximum, because a stepped slider may
            // report its maximum snapped.
            expected = static_cast<float> (slider->getValue());
        }
        else
        {
            const bool wasOn = dynamic_cast<juce::Button&> (c).getToggleState();
            w.click (row.name);
            // One click flips the toggle, so the value sent is the opposite of the state before
            // the click.
            expected = wasOn ? 0.0f : 1.0f;
        }
        ASSERT_FALSE (w.host.changes.empty()) << row.name;
        // The first recorded change must carry this row's parameter index and value.
        EXPECT_EQ (w.host.changes.front(), std::make_pair (row.parameter, expected)) << row.name;
        EXPECT_EQ (w.processor.getParameter (row.parameter), expected) << row.name;
    }

    // The lever snaps to its three positions; the hot spots set the type and the lever
    // follows on the next tick.
    auto& lever = w.child<juce::Slider> ("typeKnob_");
    // The lever snaps 0.3 to its nearest position, 0.5, before it writes, so the processor
    // receives 0.5.
    lever.setValue (0.3, juce::sendNotificationSync);
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::phaserType)), 0.5f);

    // Ordered so that each click changes the type: from 0.5 to 0.0, then to 1.0, then back to 0.5.
    const std::pair<const char*, float> hotSpots[] = { { "type1ShortcutButton_", 0.0f },
                                                       { "type3ShortcutButton_", 1.0f },
                                                       { "type2ShortcutButton_", 0.5f } };
    for (const auto& [name, value] : hotSpots)
    {
        const double before = lever.getValue();
        w.click (name);
        EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::phaserType)), value) << name;
        // The hot spot writes only the processor; the lever reads the new type at the following
        // poll.
        EXPECT_EQ (lever.getValue(), before) << "the lever moves on the tick, not at the click";
        w.editor->poll();
        EXPECT_EQ (lever.getValue(), value) << name;
    }
}

TEST (Editor, SyncTradesTheRateKnobsFromTheButtonAndFromAutomation)
{
    Window w;
    auto& free = w.child ("rateKnob_");
    auto& synced = w.child ("rateSyncKnob_");

    // A click on the button swaps the two knobs at once, with no poll.
    w.click ("syncButton_");
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::sync)), 1.0f);
    EXPECT_FALSE (free.isVisible());
    EXPECT_TRUE (synced.isVisible());

    // A change made as automation takes effect only at the next poll, which also turns the button
    // off.
    w.processor.setParameter (index (ParameterIndex::sync), 0.0f);
    w.editor->poll();
    EXPECT_TRUE (free.isVisible());
    EXPECT_FALSE (synced.isVisible());
    EXPECT_FALSE (w.child<juce::Button> ("syncButton_").getToggleState());

    w.processor.setParameter (index (ParameterIndex::sync), 1.0f);
    w.editor->poll();
    EXPECT_FALSE (free.isVisible());
    EXPECT_TRUE (synced.isVisible());
}

// The window in a desktop window of the test's own, whose peer records every area the
// window asks to have repainted instead of drawing it: what each change costs on the
// screen, with no display server whose own exposes could come at any time.
TEST (Editor, AnIdleWindowPaintsNothingAndAKnobRepaintsOnlyItself)
{
    // A peer that draws nothing: every pure virtual is stubbed, and repaint requests are collected
    // in requested. Only the stored bounds give position, containment and coordinate mapping.
    struct RecordingPeer : juce::ComponentPeer
    {
        RecordingPeer (juce::Component& c, int flags) : juce::ComponentPeer (c, flags), bounds (c.getBounds()) {}

        juce::RectangleList<int> requested;
        juce::Rectangle<int> bounds;

        // The only override besides setBounds that changes state; the area is kept and never
        // painted.
        void repaint (const juce::Rectangle<int>& area) override { requested.add (area); }
        // Nothing is ever pending, since repaint queues no drawing.
        void performAnyPendingRepaintsNow() override {}
        void* getNativeHandle() const override { return nullptr; }
        void setVisible (bool) override {}
        void setTitle (const juce::String&) override {}
        void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
        juce::Rectangle<int> getBounds() const override { return bounds; }
        juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
        juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
        void setMinimised (bool) override {}
        bool isMinimised() const override { return false; }
        void setFullScreen (bool) override {}
        bool isFullScreen() const override { return false; }
        void setIcon (const juce::Image&) override {}
        // Points arrive in local coordinates, so they are tested against the bounds moved to the
        // origin.
        bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
        OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
        juce::BorderSize<int> getFrameSize() const override { return {}; }
        bool setAlwaysOnTop (bool) override { return false; }
        void toFront (bool) override {}
        void toBehind (juce::ComponentPeer*) override {}
        bool isFocused() const override { return false; }
        void grabFocus() override {}
        void setAlpha (float) override {}
        juce::StringArray getAvailableRenderingEngines() override { return {}; }
        void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    };

    struct RecordingWindow : juce::Component
    {
        // Returning the recording peer here makes addToDesktop use it in place of a native window.
        juce::ComponentPeer* createNewPeer (int styleFlags, void*) override
        {
            return new RecordingPeer (*this, styleFlags);
        }
        // Returns every area asked for since the last call and starts a fresh record; without a
        // recording peer it returns an empty list.
        juce::RectangleList<int> take()
        {
            auto* peer = dynamic_cast<RecordingPeer*> (getPeer());
            auto areas = peer != nullptr ? peer->requested : juce::RectangleList<int>();
            if (peer != nullptr)
                peer->requested.clear();
            return areas;
        }
    } window;

    Window w;
    // The window takes the editor's local size, so its coordinates match the layout table's.
    window.setBounds (w.editor->getLocalBounds());
    window.addAndMakeVisible (*w.editor);
    window.addToDesktop (0);
    window.setVisible (true);
    // Stops here if addToDesktop did not go through createNewPeer, since every later check reads
    // the recorded areas.
    ASSERT_NE (dynamic_cast<RecordingPeer*> (window.getPeer()), nullptr);
    for (int tick = 0; tick < 3; ++tick) // the preset name's refresh ticks after opening
        w.editor->poll();
    // Lets the repaints from opening arrive, so the take that follows discards them and only the
    // idle ticks are measured.
    pumpFor (50);
    window.take();

    for (int tick = 0; tick < 10; ++tick)
    {
        w.editor->poll();
        pumpFor (5);
    }
    const auto idle = window.take();
    EXPECT_TRUE (idle.isEmpty()) << "at rest the poll repaints nothing, but asked for " << idle.getBounds().toString();

    // The first change of a preset also puts the "*" on its name; later ones touch only the knob.
    auto& slider = w.child<juce::Slider> ("feedbackKnob_");
    // This first change of the loaded state also marks the preset name, so its repaints are taken
    // and discarded before the measured steps.
    slider.setValue (0.8, juce::sendNotificationSync);
    w.editor->poll();
    pumpFor (5);
    window.take();

    constexpr const auto& knob = layout::child ("feedbackKnob_");
    for (const double value : { 0.81, 0.82, 0.9 }) // as a drag moves it
    {
        slider.setValue (value, juce::sendNotificationSync);
        w.editor->poll();
        pumpFor (5);
    }
    const auto moved = window.take();
    EXPECT_FALSE (moved.isEmpty());
    // The bounding box of all the areas asked for during the three steps must lie inside the
    // knob's own bounds.
    EXPECT_TRUE (juce::Rectangle<int> (knob.x, knob.y, knob.width, knob.height).contains (moved.getBounds()))
        << "asked for " << moved.getBounds().toString();

    // The editor belongs to w, which is destroyed first; leaving the desktop and detaching the
    // editor keeps the window from holding a child that is already deleted.
    window.removeFromDesktop();
    window.removeChildComponent (w.editor.get());
}

TEST (Editor, ChannelSwitchResendsTheValuesAndSwapsPictureAndName)
{
    Window w;
    // Gives channel A a preset path and a depth, then does the same for channel B, then makes A
    // active again, so each channel holds its own values.
    w.processor.setCurrentPresetPath ("Lead.szrp");
    w.processor.setParameter (index (ParameterIndex::depth), 0.9f);
    w.processor.setActiveChannel (1);
    w.processor.setCurrentPresetPath ("Pad.szrp");
    w.processor.setParameter (index (ParameterIndex::depth), 0.2f);
    w.processor.setActiveChannel (0);
    w.processor.setCurrentProgram (0);
    w.editor->poll();
    ASSERT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), 0.9f);
    // While A is active, the copy button shows the first frame of its A-to-B picture.
    EXPECT_TRUE (samePixels (snapshot (w.child ("abCopyButton_")), frameOf (artwork::Picture::copyAToB, 0)));

    w.host.changes.clear();
    w.click ("abButton_");

    EXPECT_EQ (w.processor.getActiveChannel(), 1);
    // A channel switch sends every parameter to the host, one change per index in index order.
    ASSERT_EQ (w.host.changes.size(), static_cast<size_t> (numParameters));
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (w.host.changes[static_cast<size_t> (i)].first, i);
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), 0.2f);
    EXPECT_EQ (w.child<juce::Label> ("presetMenu_").getText(), "Pad*") << "no Pad.szrp exists";
    EXPECT_TRUE (samePixels (snapshot (w.child ("abCopyButton_")), frameOf (artwork::Picture::copyBToA, 0)));
    // Both flags stay raised, so the next poll moves the controls to B's values.
    EXPECT_TRUE (w.processor.presetChanged && w.processor.parametersChanged);

    w.editor->poll();
    EXPECT_NEAR (w.child<juce::Slider> ("depthKnob_").getValue(), 0.2, 1.0e-6);
}

TEST (Editor, CopyChangesNeitherSoundNorControls)
{
    Window w;
    w.processor.setParameter (index (ParameterIndex::mix), 0.8f);
    w.editor->poll();
    // Clears the flag and the record after the poll, so anything seen afterwards comes from the
    // copy click.
    w.processor.parametersChanged = false;
    w.host.changes.clear();

    w.click ("abCopyButton_");
    EXPECT_TRUE (w.host.changes.empty());
    EXPECT_FALSE (w.processor.parametersChanged);
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::mix)), 0.8f);
    EXPECT_NEAR (w.child<juce::Slider> ("mixKnob_").getValue(), 0.8, 1.0e-6);

    // A to B: B now sounds like A, and switching there changes nothing audible.
    w.click ("abButton_");
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::mix)), 0.8f);
    w.processor.setParameter (index (ParameterIndex::mix), 0.1f);
    w.click ("abCopyButton_"); // B to A
    w.click ("abButton_");
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::mix)), 0.1f);
}

TEST (Editor, PresetButtonsStepAndLoadAndANewerPresetIsAnnounced)
{
    CleanPresetFolder presets;
    const auto& folder = presets.root;
    // B is written with a version string, which the loader sees as newer than the plug-in's.
    writePreset (folder.getChildFile ("A.szrp"), 0.25f);
    writePreset (folder.getChildFile ("B.szrp"), 0.75f, "1.5");

    Window w;
    auto& menu = w.child<VarnokPresetMenu> ("presetMenu_");
    // The first step from the starting state lands on A, the first file, and loads its depth of
    // 0.25.
    w.click ("presetIncButton_");
    EXPECT_EQ (menu.getText(), "A");
    EXPECT_EQ (w.processor.getCurrentPresetPath(), "A.szrp");
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), 0.25f);
    EXPECT_FALSE (w.child ("alert_").isVisible());

    w.click ("presetIncButton_");
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), 0.75f) << "a newer preset is applied anyway";
    auto& alert = w.child<VarnokAlertComponent> ("alert_");
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getMessage(),
               "\"B.szrp\"\nwas made using a newer version of Strovia ZR4172.\n"
               "To use this preset correctly, please install the newest version from: "
                   + juce::String (identity::makerDownloadPage));
    EXPECT_EQ (alert.getButtonMode(), VarnokAlertComponent::okAlone);
    EXPECT_EQ (alert.getIcon(), VarnokOverlay::warningIcon);
    // Hides the alert so that the next click reaches the step button.
    alert.hideAlert();

    w.click ("presetIncButton_"); // wraps to the first
    EXPECT_EQ (menu.getText(), "A");
    w.click ("presetDecButton_"); // and back to the last
    EXPECT_EQ (menu.getText(), "B");

    // A parameter change marks the name; the program refresh after a load clears it.
    w.editor->poll();
    w.processor.setParameter (index (ParameterIndex::mix), 0.9f);
    w.editor->poll();
    EXPECT_EQ (menu.getText(), "B*");
}

TEST (Editor, ANewWindowShowsTheProgramsPresetAfterAProgramChange)
{
    CleanPresetFolder presets;
    const auto& folder = presets.root;
    writePreset (folder.getChildFile ("Sub/Warm.szrp"), 0.4f);

    StroviaZR4172AudioProcessor processor;
    // Program 3 stores a path and a depth; switching to 0 and back to 3 makes the processor
    // restore them before any editor exists.
    processor.setCurrentProgram (3);
    processor.setCurrentPresetPath ("Sub/Warm.szrp");
    processor.setParameter (index (ParameterIndex::depth), 0.4f);
    processor.setCurrentProgram (0);
    processor.setCurrentProgram (3);

    StroviaZR4172AudioProcessorEditor editor (processor);
    // Stops the editor's own timer, so that only the test's poll calls refresh it.
    editor.stopPolling();
    auto* menu = dynamic_cast<juce::Label*> (editor.getChild ("presetMenu_"));
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (menu->getText(), "Warm");

    // Unsaved changes made before the window opened show as modified on the refresh ticks.
    processor.setParameter (index (ParameterIndex::depth), 0.6f);
    // Raised by hand, as a host restoring a modified program leaves it.
    processor.presetChanged = true;
    // The three refresh ticks that follow opening compare the sound with the file, and the name
    // gets its "*".
    for (int tick = 0; tick < 3; ++tick)
        editor.poll();
    EXPECT_EQ (menu->getText(), "Warm*");
}

// A factory preset picked in the host's own preset list shows in the window by its name, as
// when it is picked in the window's menu: unmarked where its file is in the preset folder,
// marked where no file holds it.
TEST (Editor, APresetPickedInTheHostsListShowsByItsName)
{
    CleanPresetFolder presets;
    // Index 6 in both lists names the same preset: its factory data and the state a host would
    // store for it.
    const auto& preset = factory::factoryPresets[6];
    const auto host = factory::hostPresets()[6];
    {
        // Kept in its own scope so this processor is gone before the window's processor is made.
        StroviaZR4172AudioProcessor writer;
        factory::applyTo (writer, preset);
        ASSERT_TRUE (factory::writePresetFile (writer, factory::presetFileIn (presets.root, preset)));
    }

    // The first pass runs with the preset file in the folder; the second deletes the file first.
    for (const bool fileThere : { true, false })
    {
        if (! fileThere)
            factory::presetFileIn (presets.root, preset).deleteFile();
        Window w;
        for (int tick = 0; tick < 4; ++tick)
            w.editor->poll();
        auto& menu = w.child<VarnokPresetMenu> ("presetMenu_");
        // A fresh window, after its first ticks, shows the initial state as "Init*".
        ASSERT_EQ (menu.getText(), "Init*");

        // Loads the stored state the way a host does when its own preset list is picked.
        w.processor.setStateInformation (host.state.getData(), static_cast<int> (host.state.getSize()));
        for (int tick = 0; tick < 4; ++tick)
            w.editor->poll();
        // With the file present, the name is the host label alone; without it, the label gets "*".
        EXPECT_EQ (menu.getText(), fileThere ? host.label : host.label + "*");
        EXPECT_EQ (w.child<juce::Slider> ("depthKnob_").getValue(), static_cast<double> (preset.depth));
    }
}

// Stepping to a file that is not a preset of this plug-in changes nothing: the user is told,
// and the name, its "*" and the file "Save Preset" writes to stay those of the sound that
// plays. The next step goes on past the file that was tried.
TEST (Editor, AFileThatIsNoPresetIsSaidAndMarked)
{
    // A is a real preset. B holds text, C is empty, D is this plug-in's state under another
    // identifier and E is large, so each fails in its own way.
    CleanPresetFolder presets;
    const auto& folder = presets.root;
    writePreset (folder.getChildFile ("A.szrp"), 0.25f);
    ASSERT_TRUE (folder.getChildFile ("B garbage.szrp").replaceWithText ("this is not a preset"));
    ASSERT_TRUE (folder.getChildFile ("C empty.szrp").create());
    {
        StroviaZR4172AudioProcessor writer;
        writer.setParameter (index (ParameterIndex::depth), 0.9f);
        ASSERT_TRUE (folder.getChildFile ("D other.szrp")
                         .replaceWithText (writer.createStateXml (true)->toString().replace (
                             "com.varnok.strovia.zr4172", "com.other.thing")));
    }
    {
        // Five writes of a 1,048,576-byte zeroed block give a file of 5,242,880 bytes.
        juce::FileOutputStream huge (folder.getChildFile ("E huge.szrp"));
        juce::MemoryBlock block (1024 * 1024, true);
        for (int i = 0; i < 5; ++i)
            huge.write (block.getData(), block.getSize());
    }

    Window w;
    auto& menu = w.child<VarnokPresetMenu> ("presetMenu_");
    auto& alert = w.child<VarnokAlertComponent> ("alert_");
    w.click ("presetIncButton_");
    ASSERT_EQ (menu.getText(), "A");
    ASSERT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), 0.25f);
    EXPECT_FALSE (alert.isVisible());

    // Every load fails, so A stays current and each step goes on to the next file in name order:
    // B, C, D and then E.
    for (const auto* name : { "B garbage", "C empty", "D other", "E huge" })
    {
        // The first file is tried with A's sound as loaded, the others after a change.
        const bool changed = juce::String (name) != "B garbage";
        if (juce::String (name) == "C empty")
            w.processor.setParameter (index (ParameterIndex::depth), 0.5f);
        for (int tick = 0; tick < 4; ++tick)
            w.editor->poll();
        const juce::String shown = changed ? "A*" : "A";
        ASSERT_EQ (menu.getText(), shown);

        w.click ("presetIncButton_");
        ASSERT_TRUE (alert.isVisible()) << name;
        EXPECT_EQ (alert.getMessage(),
                   "\"" + juce::String (name)
                       + ".szrp\"\ncould not be read as a preset of Strovia ZR4172.\n"
                         "The settings were left as they were.");
        EXPECT_EQ (alert.getIcon(), VarnokOverlay::errorIcon);
        alert.hideAlert();
        // The failed load leaves depth as it was: 0.25 before the change and 0.5 after it.
        EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), changed ? 0.5f : 0.25f) << name;
        EXPECT_EQ (w.processor.getCurrentPresetPath(), "A.szrp") << "what Save Preset writes to, after " << name;
        EXPECT_EQ (menu.getText(), shown) << name;
        for (int tick = 0; tick < 4; ++tick)
            w.editor->poll();
        EXPECT_EQ (menu.getText(), shown) << "still after the refresh ticks, " << name;
        // The name already carries "*", so marking it again must not add another.
        menu.markModified();
        EXPECT_EQ (menu.getText(), "A*") << "one marker, never two";
    }

    // After E the step wraps to A, which loads, so the mark and the alert both go.
    w.click ("presetIncButton_");
    EXPECT_EQ (menu.getText(), "A");
    EXPECT_FALSE (alert.isVisible());
    w.editor->poll();
    EXPECT_EQ (menu.getText(), "A");
}

// The three ticks after a program change re-read the preset path: a host that records the
// program's path just after switching is caught up to the third tick, and only so long.
TEST (Editor, TheProgramRefreshReadsThePathOnThreeTicks)
{
    CleanPresetFolder presets;
    const auto& folder = presets.root;
    for (auto name : { "First.szrp", "Third.szrp", "Fourth.szrp" })
        writePreset (folder.getChildFile (name), 0.5f);

    Window w;
    auto& menu = w.child<VarnokPresetMenu> ("presetMenu_");
    // Lets the refresh ticks that follow opening run out before the program change starts a new
    // round.
    for (int tick = 0; tick < 3; ++tick)
        w.editor->poll();

    w.processor.setCurrentProgram (2);
    w.processor.setCurrentPresetPath ("First.szrp");
    w.editor->poll();
    EXPECT_EQ (menu.getText(), "First");
    // This is the second tick; the path written after it is read on the third.
    w.editor->poll();
    w.processor.setCurrentPresetPath ("Third.szrp");
    w.editor->poll();
    EXPECT_EQ (menu.getText(), "Third") << "the third tick reads the path again";
    w.processor.setCurrentPresetPath ("Fourth.szrp");
    w.editor->poll();
    EXPECT_EQ (menu.getText(), "Third") << "a fourth does not";
}

// A poll that took "a value changed" before the program switch's own flags arrived (a host
// switching programs on another thread) must still show the switch when they arrive, without
// waiting for another value to move.
TEST (Editor, AProgramSwitchIsShownWhenItsFlagsArriveLate)
{
    CleanPresetFolder presets;
    const auto& folder = presets.root;
    writePreset (folder.getChildFile ("Warm.szrp"), 0.4f);

    Window w;
    // Program 3 gets channel B active with Warm and depth 0.4; switching to 0 shows Init, which
    // has no file.
    w.processor.setCurrentProgram (3);
    w.processor.setCurrentPresetPath ("Warm.szrp");
    w.processor.setActiveChannel (1);
    w.processor.setCurrentPresetPath ("Warm.szrp");
    w.processor.setParameter (index (ParameterIndex::depth), 0.4f);
    w.processor.setCurrentProgram (0);
    for (int tick = 0; tick < 4; ++tick)
        w.editor->poll();
    auto& menu = w.child<VarnokPresetMenu> ("presetMenu_");
    ASSERT_EQ (menu.getText(), "Init*") << "no Init.szrp exists";

    // Switches with both flags lowered, as if the host's thread had not yet raised them, so the
    // poll after this sees only the values.
    w.processor.setCurrentProgram (3);
    w.processor.presetChanged = false;
    w.processor.channelChanged = false;
    w.editor->poll(); // sees the values alone
    // The late flags arrive, and the three ticks after them must show the program's preset and
    // channel.
    w.processor.presetChanged = true;
    w.processor.channelChanged = true;
    for (int tick = 0; tick < 3; ++tick)
        w.editor->poll();

    EXPECT_EQ (menu.getText(), "Warm");
    EXPECT_TRUE (w.child<juce::Button> ("abButton_").getToggleState()) << "program 3 plays B";
}

TEST (Editor, AboutPanelShowsTheVersionIsModalAndAnyClickClosesIt)
{
    Window w;
    w.editor->addToDesktop (0);
    w.editor->setVisible (true);
    auto& about = w.child<VarnokSplashScreen> ("aboutContainer_");
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (about.getBounds(), juce::Rectangle<int> (0, 0, 325, 455));

    // Opened twice, so that a reopening after a close works as well.
    for (int opening = 0; opening < 2; ++opening)
    {
        w.click ("aboutShowButton_");
        EXPECT_TRUE (about.isVisible());
        EXPECT_TRUE (about.isCurrentlyModal());
        EXPECT_EQ (about.getVersionText(),
                   juce::String (identity::versionString) + (sizeof (void*) == 8 ? " (64bit)" : " (32bit)"));
        EXPECT_TRUE (w.child ("depthKnob_").isCurrentlyBlockedByAnotherModalComponent())
            << "the controls below get no clicks";

        const auto inside = juce::Point<float> (20.0f, 300.0f);
        // A press at (20, 300), inside the panel, passed straight to the panel's mouseDown, with
        // the panel as both source and target.
        const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), inside, juce::ModifierKeys(),
                                      1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &about, &about, juce::Time::getCurrentTime(),
                                      inside, juce::Time::getCurrentTime(), 1, false);
        about.mouseDown (press);
        EXPECT_FALSE (about.isVisible());
        EXPECT_FALSE (about.isCurrentlyModal());
        EXPECT_FALSE (w.child ("depthKnob_").isCurrentlyBlockedByAnotherModalComponent());
    }
    w.editor->removeFromDesktop();
}

TEST (Editor, KeysNeverActOnAClickedControl)
{
    CleanPresetFolder presets;
    writePreset (presets.root.getChildFile ("A.szrp"), 0.1f);
    writePreset (presets.root.getChildFile ("B.szrp"), 0.9f);
    Window w;
    w.editor->addToDesktop (0);
    w.editor->setVisible (true);
    pumpFor (100);
    RealInput input (*w.editor);
    auto& about = w.child<VarnokSplashScreen> ("aboutContainer_");

    // Everything a key could change: the sound, the channel, the preset, an open panel.
    const auto state = [&]
    {
        juce::String text;
        for (int i = 0; i < numParameters; ++i)
            text << w.processor.getParameter (i) << " ";
        text << "channel " << w.processor.getActiveChannel() << " preset " << w.processor.getCurrentPresetPath();
        for (const auto& row : layout::windowChildren)
            if (row.visibility == layout::Visibility::hidden && w.child (row.name).isVisible())
                text << " open " << juce::String (row.name.data(), row.name.size());
        return text;
    };

    for (const auto& row : layout::windowChildren)
    {
        if (! w.child (row.name).isVisible())
            continue;
        // Sliders get a drag 20 pixels upward; everything else gets a click at its centre.
        if (dynamic_cast<juce::Slider*> (&w.child (row.name)) != nullptr)
            input.drag (centreOf (row), -20);
        else
            input.click (centreOf (row));
        pumpFor (50);
        // Closes any menu the click opened, so the keys that follow cannot act inside it.
        juce::PopupMenu::dismissAllActiveMenus();
        pumpFor (50);
        // Closes the about panel if the click opened it, so its modal state does not swallow the
        // keys.
        if (about.isVisible())
            about.hideSplash();
        w.editor->poll();
        // No child keeps the keyboard focus after a click, so the keys have no target.
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr) << row.name << " took the keyboard";

        // One key at a time: two clicks of a switch would look like none.
        const auto before = state();
        for (const auto& key :
             { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey, {}, ' ') })
        {
            input.key (key);
            pumpFor (50);
            w.editor->poll();
            EXPECT_EQ (state(), before) << key.getTextDescription() << " after a click on " << row.name;
            // dismissAllActiveMenus returns true only if a menu was open, so true here means a key
            // opened one.
            EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus())
                << key.getTextDescription() << " after a click on " << row.name << " opened a menu";
        }
    }
    w.editor->removeFromDesktop();
}

TEST (Editor, AClickOrADragIsOneGestureForTheHost)
{
    Window w;
    w.editor->addToDesktop (0);
    w.editor->setVisible (true);
    pumpFor (100);
    RealInput input (*w.editor);

    for (const auto& row : layout::windowChildren)
    {
        // Only rows whose action writes a parameter, either the control's own value or a fixed
        // value, send gestures to the host.
        if (row.action != layout::Action::parameter && row.action != layout::Action::setParameterTo)
            continue;
        if (! w.child (row.name).isVisible())
            continue;
        w.host.events.clear();
        if (dynamic_cast<juce::Slider*> (&w.child (row.name)) != nullptr)
            input.drag (centreOf (row), row.name == "typeKnob_" ? 40 : -30);
        else
            input.click (centreOf (row));
        pumpFor (20);

        const auto index = juce::String (row.parameter);
        // At least a begin, one set and an end.
        ASSERT_GE (w.host.events.size(), 3) << row.name;
        EXPECT_EQ (w.host.events[0], "begin " + index) << row.name;
        EXPECT_EQ (w.host.events[w.host.events.size() - 1], "end " + index) << row.name;
        // Every event between the first and the last must be a set of this row's parameter;
        // another index or a nested begin fails here.
        for (int i = 1; i + 1 < w.host.events.size(); ++i)
            EXPECT_EQ (w.host.events[i], "set " + index)
                << row.name << " changes only its own parameter, inside the gesture";
    }
    w.editor->removeFromDesktop();
}

TEST (Editor, DrawsEveryPictureFromThePixelsOfTheScreensDensity)
{
    // The window drawn at 1 and 2 screen pixels per window pixel: the face, each knob at its
    // value and an open alert's panel and icon show exactly the pixels of the pictures drawn
    // at that density (at 2 not the 1x pixels enlarged), at the same window places.
    Window w;
    auto& alert = *dynamic_cast<VarnokAlertComponent*> (w.editor->getChild ("alert_"));
    alert.setMessage ("Something to say");

    for (const int scale : { 1, 2 })
    {
        alert.setVisible (false);
        const auto shot =
            w.editor->createComponentSnapshot (w.editor->getLocalBounds(), true, static_cast<float> (scale));
        ASSERT_EQ (shot.getWidth(), layout::windowWidth * scale);
        // Scales a window area to screen pixels: at scale 2, (0, 300, 30, 40) becomes (0, 600, 60,
        // 80).
        const auto region = [&] (juce::Rectangle<int> windowArea) { return shot.getClippedImage (windowArea * scale); };
        // Shadows the file-level frameOf and reads from the picture drawn at this density. At
        // scale 2, a knob 40 high at frame 3 gives rows 240 to 319 of the 2x picture.
        const auto frameOf = [&] (artwork::Picture picture, int frame, juce::Rectangle<int> size)
        {
            return artwork::getImage (picture, scale)
                .getClippedImage ((size.withPosition (0, frame * size.getHeight())) * scale);
        };

        // A stretch of the background with no child over it.
        const juce::Rectangle<int> faceArea { 0, 300, 30, 40 };
        EXPECT_TRUE (
            samePixels (region (faceArea),
                        artwork::getImage (artwork::Picture::background, scale).getClippedImage (faceArea * scale)))
            << "the face at " << scale;

        for (const auto& row : layout::windowChildren)
        {
            // Only knobs that are always visible, since hidden ones are not in the snapshot.
            if (row.kind != layout::ControlKind::knob || row.visibility != layout::Visibility::always)
                continue;
            const auto bounds = juce::Rectangle<int> (row.x, row.y, row.width, row.height);
            // The frame comes from the processor's value over the range 0 to 1 and the row's frame
            // count, the same mapping the knob uses to draw.
            const auto frame = filmStripFrame (w.processor.getParameter (row.parameter), 0.0, 1.0, row.frames());
            EXPECT_TRUE (samePixels (region (bounds), frameOf (row.picture, frame, bounds.withZeroOrigin())))
                << row.name << " at " << scale;
        }

        // Shown, captured and hidden again at each scale, so the next scale's first snapshot has
        // no alert.
        alert.showAlert (VarnokAlertComponent::okAlone, VarnokOverlay::errorIcon);
        const auto withAlert =
            w.editor->createComponentSnapshot (w.editor->getLocalBounds(), true, static_cast<float> (scale));
        const auto alertPanel = alert.getBounds();
        alert.setVisible (false);
        // A stretch of the panel's dark inside above the icon (around it the picture lets the
        // window show through).
        const juce::Rectangle<int> panelInside { 30, 100, 265, 20 };
        // The panel-relative area is moved to the panel's place in the window before scaling,
        // while the picture is cut at the same area without that offset.
        EXPECT_TRUE (
            samePixels (withAlert.getClippedImage ((panelInside + alertPanel.getPosition()) * scale),
                        artwork::getImage (artwork::Picture::alertPanel, scale).getClippedImage (panelInside * scale)))
            << "the alert's panel at " << scale;
    }
}

// Closes the warning suppression opened at the top of the file.
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
