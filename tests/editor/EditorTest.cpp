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
#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"
#include "MessagePump.h"
#include "NotificationRecorder.h"
#include "Pictures.h"
#include "PresetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace zr4172;
namespace layout = zr4172::layout;

using namespace zr4172::test;

namespace
{
/** A processor with its window, as a host opens it. */
struct Window
{
    Window()
    {
        processor.addListener (&host);
        editor = std::make_unique<StroviaZR4172AudioProcessorEditor> (processor);
        editor->stopPolling(); // the tests run the poll themselves
        host.changes.clear();
    }

    ~Window()
    {
        editor.reset();
        processor.removeListener (&host);
    }

    template <class Component = juce::Component>
    Component& child (std::string_view name)
    {
        auto* c = dynamic_cast<Component*> (editor->getChild (name));
        if (c == nullptr)
            throw std::runtime_error ("no child " + std::string (name));
        return *c;
    }

    void click (std::string_view name)
    {
        auto& button = child<juce::Button> (name);
        if (button.getClickingTogglesState())
            button.setToggleState (! button.getToggleState(), juce::dontSendNotification);
        editor->buttonClicked (&button);
    }

    StroviaZR4172AudioProcessor processor;
    NotificationRecorder host;
    std::unique_ptr<StroviaZR4172AudioProcessorEditor> editor;
};

juce::Image frameOf (artwork::Picture picture, int frame)
{
    const auto& info = artwork::getInfo (picture);
    juce::Image image (juce::Image::ARGB, info.width, info.frameHeight(), true);
    juce::Graphics g (image);
    g.drawImage (artwork::getImage (picture), 0, 0, info.width, info.frameHeight(), 0, frame * info.frameHeight(), info.width,
                 info.frameHeight());
    return image;
}

/** Clicks, drags and keys as the window system delivers them: through the window's peer, so
    that the framework's focus rules apply as they do in a host. */
struct RealInput
{
    explicit RealInput (juce::Component& window) : peer (window.getPeer()) {}

    void click (juce::Point<int> p)
    {
        send (p, juce::ModifierKeys::leftButtonModifier);
        send (p, 0);
    }

    void drag (juce::Point<int> from, int dy)
    {
        for (int step = 0; step <= 4; ++step)
            send (from + juce::Point<int> (0, dy * step / 4), juce::ModifierKeys::leftButtonModifier);
        send (from + juce::Point<int> (0, dy), 0);
    }

    void key (const juce::KeyPress& key) { peer->handleKeyPress (key); }

    juce::ComponentPeer* const peer;

private:
    void send (juce::Point<int> p, int buttons)
    {
        // A second apart: no two clicks make a double-click.
        time += 1000;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), juce::ModifierKeys (buttons),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    juce::int64 time = juce::Time::currentTimeMillis();
};

juce::Point<int> centreOf (const layout::Child& row)
{
    return { row.x + row.width / 2, row.y + row.height / 2 };
}

} // namespace

TEST (Editor, ChildrenFollowTheLayoutTable)
{
    Window w;
    EXPECT_EQ (w.editor->getWidth(), 325);
    EXPECT_EQ (w.editor->getHeight(), 454);

    int lastIndex = -1;
    for (const auto& row : layout::windowChildren)
    {
        auto& c = w.child (row.name);
        EXPECT_EQ (c.getName(), juce::String (row.name.data(), row.name.size()));
        EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (row.x, row.y, row.width, row.height)) << row.name;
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
    EXPECT_EQ (w.editor->getChild ("noSuchChild_"), nullptr);
}

TEST (Editor, ControlsFollowTheHostWithinOnePollAndSendNothingBack)
{
    Window w;
    const float values[numParameters] = { 0.0f, 1.0f, 0.2f, 0.7f, 0.9f, 0.1f, 0.35f, 0.8f, 1.0f, 0.0f };
    for (int i = 0; i < numParameters; ++i)
        w.processor.setParameter (i, values[i]);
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
            const double shown = step > 0.0 ? step * std::floor (values[row.parameter] / step + 0.5) : values[row.parameter];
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
    w.child ("rateSyncKnob_").addComponentListener (&changeOnShow);

    w.processor.setParameter (index (ParameterIndex::sync), 1.0f);
    w.editor->poll();
    w.child ("rateSyncKnob_").removeComponentListener (&changeOnShow);

    ASSERT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), 0.95f);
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
            slider->setValue (slider->getMaximum(), juce::sendNotificationSync);
            expected = static_cast<float> (slider->getValue());
        }
        else
        {
            const bool wasOn = dynamic_cast<juce::Button&> (c).getToggleState();
            w.click (row.name);
            expected = wasOn ? 0.0f : 1.0f;
        }
        ASSERT_FALSE (w.host.changes.empty()) << row.name;
        EXPECT_EQ (w.host.changes.front(), std::make_pair (row.parameter, expected)) << row.name;
        EXPECT_EQ (w.processor.getParameter (row.parameter), expected) << row.name;
    }

    // The lever snaps to its three positions; the hot spots set the type and the lever
    // follows on the next tick.
    auto& lever = w.child<juce::Slider> ("typeKnob_");
    lever.setValue (0.3, juce::sendNotificationSync);
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::phaserType)), 0.5f);

    const std::pair<const char*, float> hotSpots[] = { { "type1ShortcutButton_", 0.0f },
                                                       { "type3ShortcutButton_", 1.0f },
                                                       { "type2ShortcutButton_", 0.5f } };
    for (const auto& [name, value] : hotSpots)
    {
        const double before = lever.getValue();
        w.click (name);
        EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::phaserType)), value) << name;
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

    w.click ("syncButton_");
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::sync)), 1.0f);
    EXPECT_FALSE (free.isVisible());
    EXPECT_TRUE (synced.isVisible());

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
    struct RecordingPeer : juce::ComponentPeer
    {
        RecordingPeer (juce::Component& c, int flags) : juce::ComponentPeer (c, flags), bounds (c.getBounds()) {}

        juce::RectangleList<int> requested;
        juce::Rectangle<int> bounds;

        void repaint (const juce::Rectangle<int>& area) override { requested.add (area); }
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
        juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new RecordingPeer (*this, styleFlags); }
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
    window.setBounds (w.editor->getLocalBounds());
    window.addAndMakeVisible (*w.editor);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_NE (dynamic_cast<RecordingPeer*> (window.getPeer()), nullptr);
    for (int tick = 0; tick < 3; ++tick) // the preset name's refresh ticks after opening
        w.editor->poll();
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
    EXPECT_TRUE (juce::Rectangle<int> (knob.x, knob.y, knob.width, knob.height).contains (moved.getBounds()))
        << "asked for " << moved.getBounds().toString();

    window.removeFromDesktop();
    window.removeChildComponent (w.editor.get());
}

TEST (Editor, ChannelSwitchResendsTheValuesAndSwapsPictureAndName)
{
    Window w;
    w.processor.setCurrentPresetPath ("Lead.szrp");
    w.processor.setParameter (index (ParameterIndex::depth), 0.9f);
    w.processor.setActiveChannel (1);
    w.processor.setCurrentPresetPath ("Pad.szrp");
    w.processor.setParameter (index (ParameterIndex::depth), 0.2f);
    w.processor.setActiveChannel (0);
    w.processor.setCurrentProgram (0);
    w.editor->poll();
    ASSERT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), 0.9f);
    EXPECT_TRUE (samePixels (snapshot (w.child ("abCopyButton_")), frameOf (artwork::Picture::copyAToB, 0)));

    w.host.changes.clear();
    w.click ("abButton_");

    EXPECT_EQ (w.processor.getActiveChannel(), 1);
    ASSERT_EQ (w.host.changes.size(), static_cast<size_t> (numParameters));
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (w.host.changes[static_cast<size_t> (i)].first, i);
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), 0.2f);
    EXPECT_EQ (w.child<juce::Label> ("presetMenu_").getText(), "Pad*") << "no Pad.szrp exists";
    EXPECT_TRUE (samePixels (snapshot (w.child ("abCopyButton_")), frameOf (artwork::Picture::copyBToA, 0)));
    EXPECT_TRUE (w.processor.presetChanged && w.processor.parametersChanged);

    w.editor->poll();
    EXPECT_NEAR (w.child<juce::Slider> ("depthKnob_").getValue(), 0.2, 1.0e-6);
}

TEST (Editor, CopyChangesNeitherSoundNorControls)
{
    Window w;
    w.processor.setParameter (index (ParameterIndex::mix), 0.8f);
    w.editor->poll();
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
    writePreset (folder.getChildFile ("A.szrp"), 0.25f);
    writePreset (folder.getChildFile ("B.szrp"), 0.75f, "1.5");

    Window w;
    auto& menu = w.child<VarnokPresetMenu> ("presetMenu_");
    w.click ("presetIncButton_");
    EXPECT_EQ (menu.getText(), "A");
    EXPECT_EQ (w.processor.getCurrentPresetPath(), "A.szrp");
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), 0.25f);
    EXPECT_FALSE (w.child ("alert_").isVisible());

    w.click ("presetIncButton_");
    EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), 0.75f) << "a newer preset is applied anyway";
    auto& alert = w.child<VarnokAlertComponent> ("alert_");
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getMessage(), "\"B.szrp\"\nwas made using a newer version of Strovia ZR4172.\n"
                                   "To use this preset correctly, please install the newest version from: "
                                   ZR4172_MAKER_DOWNLOADS);
    EXPECT_EQ (alert.getButtonMode(), VarnokAlertComponent::okAlone);
    EXPECT_EQ (alert.getIcon(), VarnokOverlay::warningIcon);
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
    processor.setCurrentProgram (3);
    processor.setCurrentPresetPath ("Sub/Warm.szrp");
    processor.setParameter (index (ParameterIndex::depth), 0.4f);
    processor.setCurrentProgram (0);
    processor.setCurrentProgram (3);

    StroviaZR4172AudioProcessorEditor editor (processor);
    editor.stopPolling();
    auto* menu = dynamic_cast<juce::Label*> (editor.getChild ("presetMenu_"));
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (menu->getText(), "Warm");

    // Unsaved changes made before the window opened show as modified on the refresh ticks.
    processor.setParameter (index (ParameterIndex::depth), 0.6f);
    processor.presetChanged = true;
    for (int tick = 0; tick < 3; ++tick)
        editor.poll();
    EXPECT_EQ (menu->getText(), "Warm*");
}

TEST (Editor, OptionsMenuItems)
{
    const auto menu = Window().editor->createOptionsMenu();
    std::vector<std::pair<int, juce::String>> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.emplace_back (it.getItem().itemID, it.getItem().isSeparator ? "-" : it.getItem().text);
    const std::vector<std::pair<int, juce::String>> expected { { 1, "Save Preset" }, { 2, "Save Preset As..." }, { 0, "-" },
                                                               { 3, "User Manual" }, { 0, "-" }, { 4, "Varnok Website" },
                                                               { 0, "-" }, { 0, "Window Size" } };
    EXPECT_EQ (items, expected);

    const auto folder = getPresetFolder();
    const auto manual = StroviaZR4172AudioProcessorEditor::getUserManualFile();
    EXPECT_TRUE (manual.getFullPathName().endsWith ("/Varnok/User Manuals/StroviaZR4172 Manual.pdf"));
    const auto outside = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zr4172-outside.szrp");

    enum class Opens { nothing, browser, overwrite, alert };
    struct Case
    {
        const char* scenario = "";
        std::function<void()> scene {}; // what lies on the disk; the preset folder is missing unless it makes it
        juce::String presetPath {};     // the current preset; empty leaves a new instance's Init.szrp
        int item = 0;
        Opens opens = Opens::nothing;
        bool folderMade = false;         // the item makes the preset folder, and the browser shows it
        const char* typedName = nullptr; // the browser's name box; null: not looked at
        juce::String overwriteFile {};   // the file offered for overwriting, and the question asked
        juce::String overwriteMessage {};
        juce::String alertMessage {};
        juce::StringArray opened {}; // what reached the desktop
    };
    const Case cases[] = {
        { "a dismissed menu", {}, {}, 0, Opens::nothing },
        // The window was made before the folder existed.
        { "\"Save Preset\" with Init.szrp and no such file opens the browser in the folder it makes, with the preset's name",
          {}, {}, 1, Opens::browser, true, "Init" },
        { "\"Save Preset\" offers an existing preset in a sub-folder for overwriting, named below the folder",
          [&] { writePreset (folder.getChildFile ("Sub/Bright.szrp"), 0.3f); }, "Sub/Bright.szrp", 1, Opens::overwrite, false,
          nullptr, folder.getChildFile ("Sub/Bright.szrp").getFullPathName(),
          "Are you sure you want to overwrite this preset?\n\n\"Sub/Bright.szrp\"" },
        // A path from a project that leads outside the tree, or to another kind of file, is
        // never offered for overwriting: the save browser opens instead.
        { "\"Save Preset\" of a preset outside the tree", [&] { writePreset (outside, 0.3f); }, outside.getFullPathName(), 1,
          Opens::browser },
        { "\"Save Preset\" of another kind of file",
          [&] { ASSERT_TRUE (folder.createDirectory().wasOk() && folder.getChildFile ("Notes.txt").replaceWithText ("mine")); },
          "Notes.txt", 1, Opens::browser },
        { "\"Save Preset\" of a path leading out of the tree", {}, "../../../zr4172.szrp", 1, Opens::browser },
        { "\"Save Preset As...\" always opens the browser in the preset folder, making it first", {}, {}, 2, Opens::browser, true, "" },
        { "\"User Manual\" that is missing", {}, {}, 3, Opens::alert, false, nullptr, {}, {},
          "User manual on: \"" + manual.getFullPathName() + "\" is not available." },
        { "\"User Manual\" that is present", [&] { ASSERT_TRUE (manual.create()); }, {}, 3, Opens::nothing, false, nullptr, {}, {}, {},
          juce::StringArray (manual.getFullPathName()) },
        { "\"Varnok Website\"", {}, {}, 4, Opens::nothing, false, nullptr, {}, {}, {}, juce::StringArray (ZR4172_MAKER_WEBSITE) },
        { "an unknown item", {}, {}, 5, Opens::nothing },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scenario);
        folder.deleteRecursively();
        Window w;
        pumpFor (10);
        w.editor->addToDesktop (0);
        w.editor->setVisible (true);
        auto& browser = w.child<VarnokPresetBrowser> ("savePresetBrowser_");
        auto& overwrite = w.child<VarnokOverwriteComponent> ("overwritePresetComponent_");
        auto& alert = w.child<VarnokAlertComponent> ("alert_");
        juce::StringArray opened;
        w.editor->openOnDesktop = [&opened] (const juce::String& target, std::function<void()>) { opened.add (target); return true; };
        if (c.scene)
            c.scene();
        if (c.presetPath.isNotEmpty())
            w.processor.setCurrentPresetPath (c.presetPath);

        w.editor->handleOptionsMenuResult (c.item);

        EXPECT_EQ (browser.isVisible(), c.opens == Opens::browser);
        EXPECT_EQ (overwrite.isVisible(), c.opens == Opens::overwrite);
        EXPECT_EQ (alert.isVisible(), c.opens == Opens::alert);
        if (c.folderMade)
        {
            EXPECT_TRUE (folder.isDirectory());
            EXPECT_EQ (browser.getFileBrowser()->getRoot(), folder);
        }
        if (c.typedName != nullptr)
        {
            EXPECT_EQ (browser.getTypedName(), c.typedName);
        }
        if (c.opens == Opens::overwrite)
        {
            EXPECT_EQ (overwrite.getMessage(), c.overwriteMessage);
            EXPECT_EQ (overwrite.getFileToOverwrite(), c.overwriteFile);
            EXPECT_EQ (overwrite.getButtonMode(), VarnokAlertComponent::okAndCancel);
        }
        if (c.opens == Opens::alert)
        {
            EXPECT_EQ (alert.getMessage(), c.alertMessage);
            EXPECT_EQ (alert.getIcon(), VarnokOverlay::errorIcon);
            EXPECT_EQ (alert.getButtonMode(), VarnokAlertComponent::okAlone);
        }
        EXPECT_EQ (opened, c.opened);

        browser.hideBrowser();
        overwrite.hideAlert();
        alert.hideAlert();
        w.editor->removeFromDesktop();
        folder.deleteRecursively();
        manual.deleteFile();
        outside.deleteFile();
    }
}

// A desktop without an opener (no xdg-open), or one whose opener fails: the user is told
// where the manual lies, or the address, to open it by hand.
TEST (Editor, TheManualAndTheWebsiteSayWhenTheDesktopCannotOpenThem)
{
    Window w;
    w.editor->addToDesktop (0);
    w.editor->setVisible (true);
    auto& alert = w.child<VarnokAlertComponent> ("alert_");
    const auto manual = StroviaZR4172AudioProcessorEditor::getUserManualFile();
    ASSERT_TRUE (manual.create());

    std::function<void()> laterFailure;
    struct Case { int item; bool started; juce::String says; };
    const Case cases[] = {
        { 3, false, "\"" + manual.getFullPathName() + "\"" },
        { 3, true, "\"" + manual.getFullPathName() + "\"" },
        { 4, false, ZR4172_MAKER_WEBSITE },
        { 4, true, ZR4172_MAKER_WEBSITE },
    };
    for (const auto& c : cases)
    {
        w.editor->openOnDesktop = [&, c] (const juce::String&, std::function<void()> onFailure)
        {
            laterFailure = std::move (onFailure);
            return c.started;
        };
        w.editor->handleOptionsMenuResult (c.item);
        if (c.started)
        {
            EXPECT_FALSE (alert.isVisible()) << "the opener is running";
            ASSERT_TRUE (laterFailure) << c.item;
            laterFailure(); // and ends with a failure
        }
        ASSERT_TRUE (alert.isVisible()) << c.item << (c.started ? " failed later" : " missing");
        EXPECT_TRUE (alert.getMessage().contains (c.says)) << alert.getMessage();
        EXPECT_TRUE (alert.getMessage().contains ("by hand")) << alert.getMessage();
        EXPECT_EQ (alert.getIcon(), VarnokOverlay::errorIcon);
        alert.hideAlert();
    }

    // A failure reported after the window closed reaches nobody.
    w.editor->openOnDesktop = [&] (const juce::String&, std::function<void()> onFailure)
    {
        laterFailure = std::move (onFailure);
        return true;
    };
    w.editor->handleOptionsMenuResult (4);
    w.editor->removeFromDesktop();
    w.editor.reset();
    laterFailure();
    manual.deleteFile();
}

// A factory preset picked in the host's own preset list shows in the window by its name, as
// when it is picked in the window's menu: unmarked where its file is in the preset folder,
// marked where no file holds it.
TEST (Editor, APresetPickedInTheHostsListShowsByItsName)
{
    CleanPresetFolder presets;
    const auto& preset = factory::factoryPresets[6];
    const auto host = factory::hostPresets()[6];
    {
        StroviaZR4172AudioProcessor writer;
        factory::applyTo (writer, preset);
        ASSERT_TRUE (factory::writePresetFile (writer, factory::presetFileIn (presets.root, preset)));
    }

    for (const bool fileThere : { true, false })
    {
        if (! fileThere)
            factory::presetFileIn (presets.root, preset).deleteFile();
        Window w;
        for (int tick = 0; tick < 4; ++tick)
            w.editor->poll();
        auto& menu = w.child<VarnokPresetMenu> ("presetMenu_");
        ASSERT_EQ (menu.getText(), "Init*");

        w.processor.setStateInformation (host.state.getData(), static_cast<int> (host.state.getSize()));
        for (int tick = 0; tick < 4; ++tick)
            w.editor->poll();
        EXPECT_EQ (menu.getText(), fileThere ? host.label : host.label + "*");
        EXPECT_EQ (w.child<juce::Slider> ("depthKnob_").getValue(), static_cast<double> (preset.depth));
    }
}

// Stepping to a file that is not a preset of this plug-in changes nothing: the user is told,
// and the name, its "*" and the file "Save Preset" writes to stay those of the sound that
// plays. The next step goes on past the file that was tried.
TEST (Editor, AFileThatIsNoPresetIsSaidAndMarked)
{
    CleanPresetFolder presets;
    const auto& folder = presets.root;
    writePreset (folder.getChildFile ("A.szrp"), 0.25f);
    ASSERT_TRUE (folder.getChildFile ("B garbage.szrp").replaceWithText ("this is not a preset"));
    ASSERT_TRUE (folder.getChildFile ("C empty.szrp").create());
    {
        StroviaZR4172AudioProcessor writer;
        writer.setParameter (index (ParameterIndex::depth), 0.9f);
        ASSERT_TRUE (folder.getChildFile ("D other.szrp")
                         .replaceWithText (writer.createStateXml (true)->toString().replace ("com.varnok.strovia.zr4172", "com.other.thing")));
    }
    {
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
        EXPECT_EQ (alert.getMessage(), "\"" + juce::String (name) + ".szrp\"\ncould not be read as a preset of Strovia ZR4172.\n"
                                       "The settings were left as they were.");
        EXPECT_EQ (alert.getIcon(), VarnokOverlay::errorIcon);
        alert.hideAlert();
        EXPECT_EQ (w.processor.getParameter (index (ParameterIndex::depth)), changed ? 0.5f : 0.25f) << name;
        EXPECT_EQ (w.processor.getCurrentPresetPath(), "A.szrp") << "what Save Preset writes to, after " << name;
        EXPECT_EQ (menu.getText(), shown) << name;
        for (int tick = 0; tick < 4; ++tick)
            w.editor->poll();
        EXPECT_EQ (menu.getText(), shown) << "still after the refresh ticks, " << name;
        menu.markModified();
        EXPECT_EQ (menu.getText(), "A*") << "one marker, never two";
    }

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
    for (int tick = 0; tick < 3; ++tick)
        w.editor->poll();

    w.processor.setCurrentProgram (2);
    w.processor.setCurrentPresetPath ("First.szrp");
    w.editor->poll();
    EXPECT_EQ (menu.getText(), "First");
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

    w.processor.setCurrentProgram (3);
    w.processor.presetChanged = false;
    w.processor.channelChanged = false;
    w.editor->poll(); // sees the values alone
    w.processor.presetChanged = true;
    w.processor.channelChanged = true;
    for (int tick = 0; tick < 3; ++tick)
        w.editor->poll();

    EXPECT_EQ (menu.getText(), "Warm");
    EXPECT_TRUE (w.child<juce::Button> ("abButton_").getToggleState()) << "program 3 plays B";
}

// The overlays that save through the preset menu are wired to it whatever the order of the
// window's rows.
TEST (Editor, SavingOverlaysAreWiredWhateverTheRowOrder)
{
    CleanPresetFolder presets;
    const auto& folder = presets.root;
    const auto old = folder.getChildFile ("Old.szrp");
    writePreset (old, 0.1f);

    StroviaZR4172AudioProcessorEditor::WindowRows rows = layout::windowChildren;
    std::stable_partition (rows.begin(), rows.end(), [] (const layout::Child& row) { return row.kind != layout::ControlKind::presetMenu; });
    ASSERT_EQ (rows.back().name, "presetMenu_");

    StroviaZR4172AudioProcessor processor;
    StroviaZR4172AudioProcessorEditor editor (processor, rows);
    editor.stopPolling();
    editor.addToDesktop (0);
    editor.setVisible (true);
    processor.setParameter (index (ParameterIndex::depth), 0.8f);
    processor.setCurrentPresetPath ("Old.szrp");

    auto& overwrite = *dynamic_cast<VarnokOverwriteComponent*> (editor.getChild ("overwritePresetComponent_"));
    editor.handleOptionsMenuResult (1);
    ASSERT_TRUE (overwrite.isVisible());
    overwrite.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! overwrite.isVisible(); }, 3000));
    StroviaZR4172AudioProcessor reader;
    EXPECT_EQ (reader.loadPresetFile (old), PatchLoadResult::loaded);
    EXPECT_EQ (reader.getParameter (index (ParameterIndex::depth)), 0.8f) << "OK wrote the preset";

    auto& browser = *dynamic_cast<VarnokPresetBrowser*> (editor.getChild ("savePresetBrowser_"));
    editor.handleOptionsMenuResult (2);
    browser.getFileBrowser()->setFileName ("New");
    browser.savePreset();
    EXPECT_TRUE (folder.getChildFile ("New.szrp").existsAsFile()) << "the browser saved";
    EXPECT_EQ (processor.getCurrentPresetPath(), "New.szrp");
    editor.removeFromDesktop();
}

TEST (Editor, AboutPanelShowsTheVersionIsModalAndAnyClickClosesIt)
{
    Window w;
    w.editor->addToDesktop (0);
    w.editor->setVisible (true);
    auto& about = w.child<VarnokSplashScreen> ("aboutContainer_");
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (about.getBounds(), juce::Rectangle<int> (0, 0, 325, 455));

    for (int opening = 0; opening < 2; ++opening)
    {
        w.click ("aboutShowButton_");
        EXPECT_TRUE (about.isVisible());
        EXPECT_TRUE (about.isCurrentlyModal());
        EXPECT_EQ (about.getVersionText(), sizeof (void*) == 8 ? "1.0.1 (64bit)" : "1.0.1 (32bit)");
        EXPECT_TRUE (w.child ("depthKnob_").isCurrentlyBlockedByAnotherModalComponent()) << "the controls below get no clicks";

        const auto inside = juce::Point<float> (20.0f, 300.0f);
        const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), inside, juce::ModifierKeys(), 1.0f, 0.0f,
                                      0.0f, 0.0f, 0.0f, &about, &about, juce::Time::getCurrentTime(), inside,
                                      juce::Time::getCurrentTime(), 1, false);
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
        if (dynamic_cast<juce::Slider*> (&w.child (row.name)) != nullptr)
            input.drag (centreOf (row), -20);
        else
            input.click (centreOf (row));
        pumpFor (50);
        juce::PopupMenu::dismissAllActiveMenus();
        pumpFor (50);
        if (about.isVisible())
            about.hideSplash();
        w.editor->poll();
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr) << row.name << " took the keyboard";

        // One key at a time: two clicks of a switch would look like none.
        const auto before = state();
        for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey, {}, ' ') })
        {
            input.key (key);
            pumpFor (50);
            w.editor->poll();
            EXPECT_EQ (state(), before) << key.getTextDescription() << " after a click on " << row.name;
            EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << key.getTextDescription() << " after a click on " << row.name << " opened a menu";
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
        ASSERT_GE (w.host.events.size(), 3) << row.name;
        EXPECT_EQ (w.host.events[0], "begin " + index) << row.name;
        EXPECT_EQ (w.host.events[w.host.events.size() - 1], "end " + index) << row.name;
        for (int i = 1; i + 1 < w.host.events.size(); ++i)
            EXPECT_EQ (w.host.events[i], "set " + index) << row.name << " changes only its own parameter, inside the gesture";
    }
    w.editor->removeFromDesktop();
}

TEST (Editor, FillsAWiderOrTallerHostFrameWithItsOwnFace)
{
    // Ardour frames the window wider to fit its tool bar; other hosts may frame it taller.
    // The margin is one even colour, the mean of the picture's outer edge: no row or column
    // carries a grain pixel out into a streak.
    Window w;
    w.editor->setSize (392, 470);
    const auto shot = w.editor->createComponentSnapshot (w.editor->getLocalBounds());
    const auto background = artwork::getImage (artwork::Picture::background);
    const int pw = background.getWidth(), ph = background.getHeight();

    double mean[3] {};
    const auto add = [&mean, n = pw + ph] (juce::Colour c)
    {
        mean[0] += c.getRed() / static_cast<double> (n);
        mean[1] += c.getGreen() / static_cast<double> (n);
        mean[2] += c.getBlue() / static_cast<double> (n);
    };
    for (int y = 0; y < ph; ++y)
        add (background.getPixelAt (pw - 1, y));
    for (int x = 0; x < pw; ++x)
        add (background.getPixelAt (x, ph - 1));

    const auto fill = shot.getPixelAt (pw, 0);
    EXPECT_NEAR (fill.getRed(), mean[0], 1.0);
    EXPECT_NEAR (fill.getGreen(), mean[1], 1.0);
    EXPECT_NEAR (fill.getBlue(), mean[2], 1.0);

    int differing = 0;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            if ((x >= pw || y >= ph) && shot.getPixelAt (x, y) != fill)
                ++differing;
    EXPECT_EQ (differing, 0) << "margin pixels off the one colour";

    // The picture itself is untouched up to its edge.
    EXPECT_EQ (shot.getPixelAt (pw - 1, 200), background.getPixelAt (pw - 1, 200));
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
        const auto shot = w.editor->createComponentSnapshot (w.editor->getLocalBounds(), true, static_cast<float> (scale));
        ASSERT_EQ (shot.getWidth(), layout::windowWidth * scale);
        const auto region = [&] (juce::Rectangle<int> windowArea) { return shot.getClippedImage (windowArea * scale); };
        const auto frameOf = [&] (artwork::Picture picture, int frame, juce::Rectangle<int> size)
        {
            return artwork::getImage (picture, scale).getClippedImage ((size.withPosition (0, frame * size.getHeight())) * scale);
        };

        const juce::Rectangle<int> faceArea { 0, 300, 30, 40 };
        EXPECT_TRUE (samePixels (region (faceArea), artwork::getImage (artwork::Picture::background, scale).getClippedImage (faceArea * scale)))
            << "the face at " << scale;

        for (const auto& row : layout::windowChildren)
        {
            if (row.kind != layout::ControlKind::knob || row.visibility != layout::Visibility::always)
                continue;
            const auto bounds = juce::Rectangle<int> (row.x, row.y, row.width, row.height);
            const auto frame = filmStripFrame (w.processor.getParameter (row.parameter), 0.0, 1.0, row.frames());
            EXPECT_TRUE (samePixels (region (bounds), frameOf (row.picture, frame, bounds.withZeroOrigin())))
                << row.name << " at " << scale;
        }

        alert.showAlert (VarnokAlertComponent::okAlone, VarnokOverlay::errorIcon);
        const auto withAlert = w.editor->createComponentSnapshot (w.editor->getLocalBounds(), true, static_cast<float> (scale));
        const auto alertPanel = alert.getBounds();
        alert.setVisible (false);
        // A stretch of the panel's dark inside above the icon (around it the picture lets the
        // window show through).
        const juce::Rectangle<int> panelInside { 30, 100, 265, 20 };
        EXPECT_TRUE (samePixels (withAlert.getClippedImage ((panelInside + alertPanel.getPosition()) * scale),
                                 artwork::getImage (artwork::Picture::alertPanel, scale).getClippedImage (panelInside * scale)))
            << "the alert's panel at " << scale;
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
/** A host's frame around the window: one that makes room for the window's new size, or one
    that keeps its size whatever the window asks. */
struct HostFrame : juce::Component
{
    explicit HostFrame (bool makesRoom) : follows (makesRoom) { setSize (layout::windowWidth, layout::windowHeight); }
    void childBoundsChanged (juce::Component* child) override
    {
        if (follows)
            setSize (child->getBoundsInParent().getWidth(), child->getBoundsInParent().getHeight());
    }
    const bool follows;
};

/** The sizes the window-size menu offers: text, and whether it is ticked. */
std::vector<std::pair<juce::String, bool>> sizeItems (const StroviaZR4172AudioProcessorEditor& editor)
{
    std::vector<std::pair<juce::String, bool>> items;
    const auto menu = editor.createOptionsMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID > 1000)
            items.emplace_back (it.getItem().text, it.getItem().isTicked);
    return items;
}
} // namespace

TEST (Editor, WindowSizeIsTheUsersChoiceOrTheHostsAndIsKeptForNewWindowsOnly)
{
    WindowSettings settings;
    settings.setWindowSize (0);
    {
        Window w;
        HostFrame frame (true);
        frame.addAndMakeVisible (*w.editor);
        EXPECT_EQ (w.editor->getWindowSizePercent(), 100);
        const std::vector<std::pair<juce::String, bool>> offered { { "100 % (host)", true }, { "125 %", false }, { "150 %", false },
                                                                   { "175 %", false },       { "200 %", false } };
        EXPECT_EQ (sizeItems (*w.editor), offered);

        juce::MemoryBlock stateBefore;
        w.processor.getStateInformation (stateBefore);
        w.editor->handleOptionsMenuResult (1200);
        EXPECT_EQ (w.editor->getWindowSizePercent(), 200);
        EXPECT_EQ (frame.getWidth(), 2 * layout::windowWidth) << "the host was asked for the room";
        EXPECT_EQ (frame.getHeight(), 2 * layout::windowHeight);
        EXPECT_EQ (w.editor->getWidth(), layout::windowWidth) << "the layout stays in window pixels";
        EXPECT_EQ (settings.getWindowSize(), 200);
        juce::MemoryBlock stateAfter;
        w.processor.getStateInformation (stateAfter);
        EXPECT_EQ (stateAfter, stateBefore) << "the size is never part of the host's project";

        pumpFor (StroviaZR4172AudioProcessorEditor::hostAnswerMs + 200);
        EXPECT_EQ (w.editor->getWindowSizePercent(), 200) << "a host that made room keeps it";
        w.editor->setScaleFactor (1.5f);
        EXPECT_EQ (w.editor->getWindowSizePercent(), 200) << "the user's choice outranks the host's";
        EXPECT_EQ (sizeItems (*w.editor)[2], std::make_pair (juce::String ("150 % (host)"), false));
        w.editor->chooseWindowSize (150);
        EXPECT_EQ (settings.getWindowSize(), 0) << "the host's own size picked: follow the host";
        w.editor->setScaleFactor (1.75f);
        EXPECT_EQ (w.editor->getWindowSizePercent(), 175);
        w.editor->chooseWindowSize (200);
    }
    {
        Window again;
        EXPECT_EQ (again.editor->getWindowSizePercent(), 200) << "a new window opens at the size chosen";
        EXPECT_NEAR (again.editor->getTransform().mat00, 2.0f, 1.0e-6f);
    }
    settings.setWindowSize (0);
    for (const auto* before : { "", "kept=by another version\n" })
    {
        if (*before != 0)
            ASSERT_TRUE (WindowSettings::defaultFile().replaceWithText (before, false, false, "\n"));
        else
            ASSERT_TRUE (WindowSettings::defaultFile().deleteFile());
        Window refused;
        HostFrame frame (false);
        frame.addAndMakeVisible (*refused.editor);
        refused.editor->chooseWindowSize (125);
        EXPECT_EQ (refused.editor->getWindowSizePercent(), 125);
        ASSERT_TRUE (pumpUntil ([&] { return refused.editor->getWindowSizePercent() == 100; },
                                StroviaZR4172AudioProcessorEditor::hostAnswerMs + 2000))
            << "a host that keeps its frame gets the window back as it was";
        EXPECT_EQ (settings.getWindowSize(), 0) << "and the choice is not kept";
        if (*before != 0)
            EXPECT_EQ (WindowSettings::defaultFile().loadFileAsString(), juce::String (before)) << "the settings file is left as it was";
        else
            EXPECT_FALSE (WindowSettings::defaultFile().exists()) << "no settings file is made";
    }

    WindowSettings::defaultFile().replaceWithText ("windowSize=\x01garbage\n");
    EXPECT_EQ (Window().editor->getWindowSizePercent(), 100) << "a garbled file reads as no choice";
    settings.setWindowSize (0);
}
