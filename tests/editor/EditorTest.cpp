// Strovia ZR4172 — the plug-in window on a real processor.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork/Artwork.h"
#include "controls/FilmStrip.h"
#include "controls/VarnokButtons.h"
#include "editor/StroviaZR4172AudioProcessorEditor.h"
#include "editor/VarnokSplashScreen.h"
#include "presets/VarnokAlertComponent.h"
#include "presets/VarnokFileBrowser.h"
#include "presets/VarnokPresetMenu.h"
#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"
#include "Pictures.h"

#include <gtest/gtest.h>

#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace zr4172;
namespace layout = zr4172::layout;

using zr4172::test::samePixels;

namespace
{
/** Records every parameter change the host hears of, and the gestures around them. */
struct HostRecorder : juce::AudioProcessorListener
{
    std::vector<std::pair<int, float>> changes;
    juce::StringArray events;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.emplace_back (index, value);
        events.add ("set " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.add ("begin " + juce::String (index)); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.add ("end " + juce::String (index)); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

/** A processor with its window, as a host opens it. */
struct Window
{
    Window()
    {
        processor.addListener (&host);
        editor = std::make_unique<StroviaZR4172AudioProcessorEditor> (processor);
        editor->stopTimer(); // the tests run the poll themselves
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

    void pumpMessages (int milliseconds = 50) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

    StroviaZR4172AudioProcessor processor;
    HostRecorder host;
    std::unique_ptr<StroviaZR4172AudioProcessorEditor> editor;
};

/** What a control draws, painted on its own. */
juce::Image snapshot (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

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

juce::File presetFolder()
{

    ensurePresetFolderExists();
    return getPresetFolder();
}

void writePreset (const juce::File& file, float depthValue, const char* presetVersion = "1.0")
{
    StroviaZR4172AudioProcessor writer;
    writer.setParameter (depth, depthValue);
    auto text = writer.createStateXml (true)->toString();
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (text.replace ("presetVersion=\"1.0\"", juce::String ("presetVersion=\"") + presetVersion + "\"")));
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
    w.processor.setParameter (rate, 0.6f);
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
                processor->setParameter (depth, 0.95f);
        }
    } changeOnShow;
    changeOnShow.processor = &w.processor;
    w.child ("rateSyncKnob_").addComponentListener (&changeOnShow);

    w.processor.setParameter (ParameterIndex::sync, 1.0f);
    w.editor->poll();
    w.child ("rateSyncKnob_").removeComponentListener (&changeOnShow);

    ASSERT_EQ (w.processor.getParameter (depth), 0.95f);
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
    EXPECT_EQ (w.processor.getParameter (phaserType), 0.5f);

    const std::pair<const char*, float> hotSpots[] = { { "type1ShortcutButton_", 0.0f },
                                                       { "type3ShortcutButton_", 1.0f },
                                                       { "type2ShortcutButton_", 0.5f } };
    for (const auto& [name, value] : hotSpots)
    {
        const double before = lever.getValue();
        w.click (name);
        EXPECT_EQ (w.processor.getParameter (phaserType), value) << name;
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
    EXPECT_EQ (w.processor.getParameter (ParameterIndex::sync), 1.0f);
    EXPECT_FALSE (free.isVisible());
    EXPECT_TRUE (synced.isVisible());

    w.processor.setParameter (ParameterIndex::sync, 0.0f);
    w.editor->poll();
    EXPECT_TRUE (free.isVisible());
    EXPECT_FALSE (synced.isVisible());
    EXPECT_FALSE (w.child<juce::Button> ("syncButton_").getToggleState());

    w.processor.setParameter (ParameterIndex::sync, 1.0f);
    w.editor->poll();
    EXPECT_FALSE (free.isVisible());
    EXPECT_TRUE (synced.isVisible());
}

// A transparent probe laid over the whole window is painted whenever anything below it is,
// clipped to the area being repainted: it shows what each change costs on the screen.
TEST (Editor, AnIdleWindowPaintsNothingAndAKnobRepaintsOnlyItself)
{
    struct PaintProbe : juce::Component
    {
        juce::RectangleList<int> painted;
        PaintProbe() { setInterceptsMouseClicks (false, false); }
        void paint (juce::Graphics& g) override { painted.add (g.getClipBounds()); }
    } probe;

    Window w;
    w.editor->addAndMakeVisible (probe);
    probe.setBounds (w.editor->getLocalBounds());
    w.editor->addToDesktop (0);
    w.editor->setVisible (true);
    for (int tick = 0; tick < 3; ++tick) // the preset name's refresh ticks after opening
    {
        w.editor->poll();
        w.pumpMessages (100);
    }
    ASSERT_FALSE (probe.painted.isEmpty()) << "the probe must see the first paint";

    // The X server may expose the new window again a while after mapping it (later on a busy
    // machine); wait until half a second passes without any paint.
    for (int quietSpells = 0, waited = 0; quietSpells < 5 && waited < 100; ++waited)
    {
        probe.painted.clear();
        w.pumpMessages (100);
        quietSpells = probe.painted.isEmpty() ? quietSpells + 1 : 0;
    }

    probe.painted.clear();
    for (int tick = 0; tick < 10; ++tick)
    {
        w.editor->poll();
        w.pumpMessages (20);
    }
    EXPECT_TRUE (probe.painted.isEmpty()) << "at rest the poll repaints nothing, but repainted " << probe.painted.getBounds().toString();

    // The first change of a preset also puts the "*" on its name; later ones touch only the knob.
    auto& slider = w.child<juce::Slider> ("feedbackKnob_");
    slider.setValue (0.8, juce::sendNotificationSync);
    w.editor->poll();
    w.pumpMessages (100);
    probe.painted.clear();

    const auto& knob = layout::child ("feedbackKnob_");
    for (const double value : { 0.81, 0.82, 0.9 }) // as a drag moves it
    {
        slider.setValue (value, juce::sendNotificationSync);
        w.editor->poll();
        w.pumpMessages (30);
    }
    EXPECT_FALSE (probe.painted.isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (knob.x, knob.y, knob.width, knob.height).contains (probe.painted.getBounds()))
        << "repainted " << probe.painted.getBounds().toString();

    w.editor->removeChildComponent (&probe);
    w.editor->removeFromDesktop();
}

TEST (Editor, ChannelSwitchResendsTheValuesAndSwapsPictureAndName)
{
    Window w;
    w.processor.setCurrentPresetPath ("Lead.szrp");
    w.processor.setParameter (depth, 0.9f);
    w.processor.setActiveChannel (1);
    w.processor.setCurrentPresetPath ("Pad.szrp");
    w.processor.setParameter (depth, 0.2f);
    w.processor.setActiveChannel (0);
    w.processor.setCurrentProgram (0);
    w.editor->poll();
    ASSERT_EQ (w.processor.getParameter (depth), 0.9f);
    EXPECT_TRUE (samePixels (snapshot (w.child ("abCopyButton_")), frameOf (artwork::Picture::copyAToB, 0)));

    w.host.changes.clear();
    w.click ("abButton_");

    EXPECT_EQ (w.processor.getActiveChannel(), 1);
    ASSERT_EQ (w.host.changes.size(), static_cast<size_t> (numParameters));
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (w.host.changes[static_cast<size_t> (i)].first, i);
    EXPECT_EQ (w.processor.getParameter (depth), 0.2f);
    EXPECT_EQ (w.child<juce::Label> ("presetMenu_").getText(), "Pad*") << "no Pad.szrp exists";
    EXPECT_TRUE (samePixels (snapshot (w.child ("abCopyButton_")), frameOf (artwork::Picture::copyBToA, 0)));
    EXPECT_TRUE (w.processor.presetChanged && w.processor.parametersChanged);

    w.editor->poll();
    EXPECT_NEAR (w.child<juce::Slider> ("depthKnob_").getValue(), 0.2, 1.0e-6);
}

TEST (Editor, CopyChangesNeitherSoundNorControls)
{
    Window w;
    w.processor.setParameter (mix, 0.8f);
    w.editor->poll();
    w.processor.parametersChanged = false;
    w.host.changes.clear();

    w.click ("abCopyButton_");
    EXPECT_TRUE (w.host.changes.empty());
    EXPECT_FALSE (w.processor.parametersChanged);
    EXPECT_EQ (w.processor.getParameter (mix), 0.8f);
    EXPECT_NEAR (w.child<juce::Slider> ("mixKnob_").getValue(), 0.8, 1.0e-6);

    // A to B: B now sounds like A, and switching there changes nothing audible.
    w.click ("abButton_");
    EXPECT_EQ (w.processor.getParameter (mix), 0.8f);
    w.processor.setParameter (mix, 0.1f);
    w.click ("abCopyButton_"); // B to A
    w.click ("abButton_");
    EXPECT_EQ (w.processor.getParameter (mix), 0.1f);
}

TEST (Editor, PresetButtonsStepAndLoadAndANewerPresetIsAnnounced)
{
    const auto folder = presetFolder();
    writePreset (folder.getChildFile ("A.szrp"), 0.25f);
    writePreset (folder.getChildFile ("B.szrp"), 0.75f, "1.5");

    Window w;
    auto& menu = w.child<VarnokPresetMenu> ("presetMenu_");
    w.click ("presetIncButton_");
    EXPECT_EQ (menu.getText(), "A");
    EXPECT_EQ (w.processor.getCurrentPresetPath(), "A.szrp");
    EXPECT_EQ (w.processor.getParameter (depth), 0.25f);
    EXPECT_FALSE (w.child ("alert_").isVisible());

    w.click ("presetIncButton_");
    EXPECT_EQ (w.processor.getParameter (depth), 0.75f) << "a newer preset is applied anyway";
    auto& alert = w.child<VarnokAlertComponent> ("alert_");
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getMessage(), "\"B.szrp\"\nwas made using a newer version of Strovia ZR4172.\n"
                                   "To use this preset correctly, please install the newest version from: "
                                   ZR4172_MAKER_DOWNLOADS);
    EXPECT_EQ (alert.getButtonMode(), 1);
    EXPECT_EQ (alert.getIcon(), 1);
    alert.hideAlert();

    w.click ("presetIncButton_"); // wraps to the first
    EXPECT_EQ (menu.getText(), "A");
    w.click ("presetDecButton_"); // and back to the last
    EXPECT_EQ (menu.getText(), "B");

    // A parameter change marks the name; the program refresh after a load clears it.
    w.editor->poll();
    w.processor.setParameter (mix, 0.9f);
    w.editor->poll();
    EXPECT_EQ (menu.getText(), "B*");

    folder.deleteRecursively();
}

TEST (Editor, ANewWindowShowsTheProgramsPresetAfterAProgramChange)
{
    const auto folder = presetFolder();
    writePreset (folder.getChildFile ("Sub/Warm.szrp"), 0.4f);

    StroviaZR4172AudioProcessor processor;
    processor.setCurrentProgram (3);
    processor.setCurrentPresetPath ("Sub/Warm.szrp");
    processor.setParameter (depth, 0.4f);
    processor.setCurrentProgram (0);
    processor.setCurrentProgram (3);

    StroviaZR4172AudioProcessorEditor editor (processor);
    editor.stopTimer();
    auto* menu = dynamic_cast<juce::Label*> (editor.getChild ("presetMenu_"));
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (menu->getText(), "Warm");

    // Unsaved changes made before the window opened show as modified on the refresh ticks.
    processor.setParameter (depth, 0.6f);
    processor.presetChanged = true;
    for (int tick = 0; tick < 3; ++tick)
        editor.poll();
    EXPECT_EQ (menu->getText(), "Warm*");
    folder.deleteRecursively();
}

TEST (Editor, OptionsMenuItems)
{
    const auto menu = StroviaZR4172AudioProcessorEditor::createOptionsMenu();
    std::vector<std::pair<int, juce::String>> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.emplace_back (it.getItem().itemID, it.getItem().isSeparator ? "-" : it.getItem().text);
    const std::vector<std::pair<int, juce::String>> expected { { 1, "Save Preset" }, { 2, "Save Preset As..." }, { 0, "-" },
                                                               { 3, "User Manual" }, { 0, "-" }, { 4, "Varnok Website" } };
    EXPECT_EQ (items, expected);

    const auto folder = getPresetFolder();
    folder.deleteRecursively();
    Window w;
    w.pumpMessages (10);
    w.editor->addToDesktop (0);
    w.editor->setVisible (true);
    auto& browser = w.child<VarnokPresetBrowser> ("savePresetBrowser_");
    auto& overwrite = w.child<VarnokOverwriteComponent> ("overwritePresetComponent_");
    auto& alert = w.child<VarnokAlertComponent> ("alert_");

    // Dismissed menu: nothing.
    w.editor->handleOptionsMenuResult (0);
    EXPECT_FALSE (browser.isVisible() || overwrite.isVisible() || alert.isVisible());

    // "Save Preset" with Init.szrp and no such file: the folder is made and the browser opens.
    w.editor->handleOptionsMenuResult (1);
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_TRUE (browser.isVisible());
    browser.hideBrowser();

    // An existing preset in a sub-folder is offered for overwriting, named below the folder.
    writePreset (folder.getChildFile ("Sub/Bright.szrp"), 0.3f);
    w.processor.setCurrentPresetPath ("Sub/Bright.szrp");
    w.editor->handleOptionsMenuResult (1);
    EXPECT_FALSE (browser.isVisible());
    EXPECT_TRUE (overwrite.isVisible());
    EXPECT_EQ (overwrite.getMessage(), "Are you sure you want to overwrite this preset?\n\n\"Sub/Bright.szrp\"");
    EXPECT_EQ (overwrite.getFileToOverwrite(), folder.getChildFile ("Sub/Bright.szrp").getFullPathName());
    EXPECT_EQ (overwrite.getButtonMode(), 2);
    overwrite.hideAlert();

    // A path from a project that leads outside the tree, or to another kind of file, is never
    // offered for overwriting: the save browser opens instead.
    const auto outside = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zr4172-outside.szrp");
    writePreset (outside, 0.3f);
    const auto notAPreset = folder.getChildFile ("Notes.txt");
    ASSERT_TRUE (notAPreset.replaceWithText ("mine"));
    for (const auto& path : { outside.getFullPathName(), juce::String ("Notes.txt"), juce::String ("../../../zr4172.szrp") })
    {
        w.processor.setCurrentPresetPath (path);
        w.editor->handleOptionsMenuResult (1);
        EXPECT_FALSE (overwrite.isVisible()) << path;
        EXPECT_TRUE (browser.isVisible()) << path;
        browser.hideBrowser();
    }
    outside.deleteFile();

    // "Save Preset As..." always opens the browser, making the folder first.
    folder.deleteRecursively();
    w.editor->handleOptionsMenuResult (2);
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_TRUE (browser.isVisible());
    browser.hideBrowser();

    // "User Manual": missing, then present.
    juce::File opened;
    w.editor->openFile = [&opened] (const juce::File& f) { opened = f; return true; };
    const auto manual = StroviaZR4172AudioProcessorEditor::getUserManualFile();
    EXPECT_TRUE (manual.getFullPathName().endsWith ("/Varnok/User Manuals/StroviaZR4172 Manual.pdf"));
    w.editor->handleOptionsMenuResult (3);
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getMessage(), "User manual on: \"" + manual.getFullPathName() + "\" is not available.");
    EXPECT_EQ (alert.getIcon(), 4);
    EXPECT_EQ (alert.getButtonMode(), 1);
    alert.hideAlert();
    EXPECT_EQ (opened, juce::File());
    ASSERT_TRUE (manual.create());
    w.editor->handleOptionsMenuResult (3);
    EXPECT_EQ (opened, manual);
    EXPECT_FALSE (alert.isVisible());

    // The website.
    juce::String launched; // copying a juce::URL copies its empty post data through a null pointer
    w.editor->openUrl = [&launched] (const juce::URL& url) { launched = url.toString (false); return true; };
    w.editor->handleOptionsMenuResult (4);
    EXPECT_EQ (launched, ZR4172_MAKER_WEBSITE);

    w.editor->handleOptionsMenuResult (5);
    EXPECT_FALSE (browser.isVisible() || overwrite.isVisible() || alert.isVisible());
    w.editor->removeFromDesktop();
    folder.deleteRecursively();
    manual.deleteFile();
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
    writePreset (presetFolder().getChildFile ("A.szrp"), 0.1f);
    writePreset (presetFolder().getChildFile ("B.szrp"), 0.9f);
    Window w;
    w.editor->addToDesktop (0);
    w.editor->setVisible (true);
    w.pumpMessages (100);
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
        w.pumpMessages (50);
        juce::PopupMenu::dismissAllActiveMenus();
        w.pumpMessages (50);
        if (about.isVisible())
            about.hideSplash();
        w.editor->poll();
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr) << row.name << " took the keyboard";

        // One key at a time: two clicks of a switch would look like none.
        const auto before = state();
        for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey, {}, ' ') })
        {
            input.key (key);
            w.pumpMessages (50);
            w.editor->poll();
            EXPECT_EQ (state(), before) << key.getTextDescription() << " after a click on " << row.name;
            EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << key.getTextDescription() << " after a click on " << row.name << " opened a menu";
        }
    }
    w.editor->removeFromDesktop();
    presetFolder().deleteRecursively();
}

TEST (Editor, AClickOrADragIsOneGestureForTheHost)
{
    Window w;
    w.editor->addToDesktop (0);
    w.editor->setVisible (true);
    w.pumpMessages (100);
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
        w.pumpMessages (20);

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
    Window w;
    w.editor->setSize (392, 470); // Ardour frames the window to fit its tool bar
    const auto shot = w.editor->createComponentSnapshot (w.editor->getLocalBounds());
    const auto background = artwork::getImage (artwork::Picture::background);
    for (const auto& p : { juce::Point<int> (391, 10), juce::Point<int> (330, 200), juce::Point<int> (360, 453),
                           juce::Point<int> (100, 469), juce::Point<int> (391, 469) })
    {
        const auto edge = background.getPixelAt (juce::jmin (p.x, 324), juce::jmin (p.y, 453));
        EXPECT_EQ (shot.getPixelAt (p.x, p.y).getARGB(), edge.getARGB()) << p.toString() << " continues the picture's edge";
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

