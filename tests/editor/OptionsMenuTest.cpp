// Strovia ZR4172 — the file button's menu: its items, the save flows, and the desktop failing
// to open the manual or the website.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/OptionsMenu.h"
#include "presets/VarnokAlertComponent.h"
#include "presets/VarnokOverwriteComponent.h"
#include "presets/VarnokPresetBrowser.h"
#include "processor/PluginIdentity.h"
#include "processor/PresetFolder.h"
#include "EditorWindow.h"
#include "MessagePump.h"
#include "PresetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace zr4172;
using namespace zr4172::test;
namespace layout = zr4172::layout;

// Silences deprecated-declaration warnings on GCC-like compilers for every test below; the
// matching end macro at the close of the file turns them back on.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

TEST (OptionsMenu, ItemsAndWhatEachDoes)
{
    // The temporary Window is destroyed at the end of this statement, so the menu value kept here
    // must stand on its own without the editor that built it.
    const auto menu = Window().editor->getOptionsMenu().create();
    std::vector<std::pair<int, juce::String>> items;
    // The iterator walks the top-level items in order; separators are recorded as "-" with their
    // ID of 0, so the expected list below checks where each separator falls as well as each item's
    // ID and text.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.emplace_back (it.getItem().itemID, it.getItem().isSeparator ? "-" : it.getItem().text);
    const std::vector<std::pair<int, juce::String>> expected { { OptionsMenu::savePreset, "Save Preset" },
                                                               { OptionsMenu::savePresetAs, "Save Preset As..." },
                                                               { 0, "-" },
                                                               { OptionsMenu::userManual, "User Manual" },
                                                               { 0, "-" },
                                                               { OptionsMenu::website, "Varnok Website" },
                                                               { 0, "-" },
                                                               { 0, "Window Size" } };
    // Comparing the whole vector fails on a missing, extra, renamed or reordered item, not only on
    // a wrong one.
    EXPECT_EQ (items, expected);

    const auto folder = getPresetFolder();
    const auto manual = OptionsMenu::getUserManualFile();
    // Only the end of the path is fixed here, so the check holds whatever home or data folder the
    // machine uses.
    EXPECT_TRUE (manual.getFullPathName().endsWith ("/Varnok/User Manuals/StroviaZR4172 Manual.pdf"));
    // A preset file in the temporary directory, which lies outside the preset folder, for the case
    // where the current preset points outside the tree.
    const auto outside =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zr4172-outside.szrp");

    // Which of the three overlays an item must leave visible; nothing means all three stay hidden.
    enum class Opens
    {
        nothing,
        browser,
        overwrite,
        alert
    };
    /** One item picked in one scene, and what it must open; every field is set by name. */
    struct Case
    {
        // Only the scenario text and the item ID are taken here; every other field keeps its
        // default unless one of the chained setters below sets it.
        explicit Case (const char* what, int itemPicked) : scenario (what), item (itemPicked) {}

        Case& inScene (std::function<void()> f)
        {
            scene = std::move (f);
            return *this;
        }
        Case& withPreset (juce::String path)
        {
            presetPath = std::move (path);
            return *this;
        }
        Case& opening (Opens what)
        {
            opens = what;
            return *this;
        }
        // A non-null name means the browser's name box is compared with it; cases that never call
        // this leave typedName null and skip that check.
        Case& makingTheFolderWithName (const char* name)
        {
            folderMade = true;
            typedName = name;
            return *this;
        }
        // Also sets opens to overwrite, so a case that offers a file does not need a separate
        // opening call.
        Case& offering (juce::String file, juce::String question)
        {
            opens = Opens::overwrite;
            overwriteFile = std::move (file);
            overwriteMessage = std::move (question);
            return *this;
        }
        // Also sets opens to alert, so the expected message and the overlay to check are always
        // given together.
        Case& saying (juce::String message)
        {
            opens = Opens::alert;
            alertMessage = std::move (message);
            return *this;
        }
        // Each call appends, so the targets are compared in the order the stubbed opener received
        // them.
        Case& handingToTheDesktop (juce::String target)
        {
            opened.add (std::move (target));
            return *this;
        }

        const char* scenario;
        int item;
        std::function<void()> scene {}; // what lies on the disk; the preset folder is missing unless it makes it
        juce::String presetPath {};     // the current preset; empty leaves a new instance's Init.szrp
        Opens opens = Opens::nothing;
        bool folderMade = false;         // the item makes the preset folder, and the browser shows it
        const char* typedName = nullptr; // the browser's name box; null: not looked at
        juce::String overwriteFile {};   // the file offered for overwriting, and the question asked
        juce::String overwriteMessage {};
        juce::String alertMessage {};
        juce::StringArray opened {}; // what reached the desktop
    };
    using M = OptionsMenu;
    // Item 0 stands for a menu closed without a pick, and website + 1 for an ID the menu does not
    // know; both must open no overlay and hand nothing to the desktop.
    const Case cases[] = {
        Case ("a dismissed menu", 0),
        // The window was made before the folder existed.
        Case ("\"Save Preset\" with Init.szrp and no such file opens the browser in the folder it makes, with the "
              "preset's name",
              M::savePreset)
            .opening (Opens::browser)
            .makingTheFolderWithName ("Init"),
        Case ("\"Save Preset\" offers an existing preset in a sub-folder for overwriting, named below the folder",
              M::savePreset)
            .inScene ([&] { writePreset (folder.getChildFile ("Sub/Bright.szrp"), 0.3f); })
            .withPreset ("Sub/Bright.szrp")
            .offering (folder.getChildFile ("Sub/Bright.szrp").getFullPathName(),
                       "Are you sure you want to overwrite this preset?\n\n\"Sub/Bright.szrp\""),
        // A path from a project that leads outside the tree, or to another kind of file, is
        // never offered for overwriting: the save browser opens instead.
        Case ("\"Save Preset\" of a preset outside the tree", M::savePreset)
            .inScene ([&] { writePreset (outside, 0.3f); })
            .withPreset (outside.getFullPathName())
            .opening (Opens::browser),
        Case ("\"Save Preset\" of another kind of file", M::savePreset)
            .inScene (
                [&] {
                    // ASSERT_TRUE inside this void lambda returns only from the lambda: a failure
                    // is recorded, but the case still goes on to pick its item.
                    ASSERT_TRUE (folder.createDirectory().wasOk()
                                 && folder.getChildFile ("Notes.txt").replaceWithText ("mine"));
                })
            .withPreset ("Notes.txt")
            .opening (Opens::browser),
        Case ("\"Save Preset\" of a path leading out of the tree", M::savePreset)
            .withPreset ("../../../zr4172.szrp")
            .opening (Opens::browser),
        Case ("\"Save Preset As...\" always opens the browser in the preset folder, making it first", M::savePresetAs)
            .opening (Opens::browser)
            .makingTheFolderWithName (""),
        Case ("\"User Manual\" that is missing", M::userManual)
            .saying ("User manual on: \"" + manual.getFullPathName() + "\" is not available."),
        Case ("\"User Manual\" that is present", M::userManual)
            .inScene ([&] { ASSERT_TRUE (manual.create()); })
            .handingToTheDesktop (manual.getFullPathName()),
        Case ("\"Varnok Website\"", M::website).handingToTheDesktop (identity::makerWebsite),
        Case ("an unknown item", M::website + 1),
    };

    // Every case starts from nothing: the preset folder is deleted before the window is built and
    // again, with the manual and the outside file, at the end of the loop.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scenario);
        folder.deleteRecursively();
        Window w;
        // Runs the message pump briefly so the new window's pending messages are handled before
        // the case acts.
        pumpFor (10);
        w.editor->addToDesktop (0);
        w.editor->setVisible (true);
        // child throws when no child has that name or it is of another type, which ends the test
        // with the child's name in the error.
        auto& browser = w.child<VarnokPresetBrowser> ("savePresetBrowser_");
        auto& overwrite = w.child<VarnokOverwriteComponent> ("overwritePresetComponent_");
        auto& alert = w.child<VarnokAlertComponent> ("alert_");
        juce::StringArray opened;
        // The stub records each target and reports success without ever calling the failure
        // callback, so no case reaches the real desktop and no case sees a failure alert.
        w.editor->getOptionsMenu().openOnDesktop = [&opened] (const juce::String& target, std::function<void()>)
        {
            opened.add (target);
            return true;
        };
        // The scene runs before the preset path is set, so the files it writes already exist when
        // the item is handled.
        if (c.scene)
            c.scene();
        // An empty path leaves the processor's own current preset untouched rather than setting it
        // to an empty path.
        if (c.presetPath.isNotEmpty())
            w.processor.setCurrentPresetPath (c.presetPath);

        // Handles the item ID as the menu's result would be handled, without opening the popup
        // itself.
        w.editor->getOptionsMenu().handle (c.item);

        // Each of the three overlays is checked, so an item that opens the wrong overlay, or a
        // second one, also fails.
        EXPECT_EQ (browser.isVisible(), c.opens == Opens::browser);
        EXPECT_EQ (overwrite.isVisible(), c.opens == Opens::overwrite);
        EXPECT_EQ (alert.isVisible(), c.opens == Opens::alert);
        if (c.folderMade)
        {
            EXPECT_TRUE (folder.isDirectory());
            // The browser must be rooted in the preset folder itself, not only given a path that
            // now exists.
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
        // Cases that never call handingToTheDesktop expect an empty list, so any stray call to the
        // opener fails them.
        EXPECT_EQ (opened, c.opened);

        // Hiding the overlays and removing the window from the desktop before the Window is
        // destroyed leaves nothing shown when the next case builds a new one.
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
TEST (OptionsMenu, TheManualAndTheWebsiteSayWhenTheDesktopCannotOpenThem)
{
    Window w;
    w.editor->addToDesktop (0);
    w.editor->setVisible (true);
    auto& alert = w.child<VarnokAlertComponent> ("alert_");
    const auto manual = OptionsMenu::getUserManualFile();
    ASSERT_TRUE (manual.create());

    // Declared outside the loop so the failure callback the stub receives outlives both the call
    // that handed it over and, at the end, the editor itself.
    std::function<void()> laterFailure;
    struct Case
    {
        int item;
        bool started;
        juce::String says;
    };
    const Case cases[] = {
        { OptionsMenu::userManual, false, "\"" + manual.getFullPathName() + "\"" },
        { OptionsMenu::userManual, true, "\"" + manual.getFullPathName() + "\"" },
        { OptionsMenu::website, false, identity::makerWebsite },
        { OptionsMenu::website, true, identity::makerWebsite },
    };
    for (const auto& c : cases)
    {
        // c is captured by value because the lambda stays installed in the menu after this
        // iteration ends, when a reference to the loop variable would no longer be valid.
        w.editor->getOptionsMenu().openOnDesktop = [&, c] (const juce::String&, std::function<void()> onFailure)
        {
            laterFailure = std::move (onFailure);
            return c.started;
        };
        w.editor->getOptionsMenu().handle (c.item);
        // A started opener means the menu must wait: no alert may show until the failure callback
        // is called.
        if (c.started)
        {
            EXPECT_FALSE (alert.isVisible()) << "the opener is running";
            ASSERT_TRUE (laterFailure) << c.item;
            // Calling the stored callback stands in for the opener ending with a failure after it
            // had started.
            laterFailure(); // and ends with a failure
        }
        // Both paths, not started at all or failing later, must end with the same alert naming the
        // manual's quoted path or the website address.
        ASSERT_TRUE (alert.isVisible()) << c.item << (c.started ? " failed later" : " missing");
        EXPECT_TRUE (alert.getMessage().contains (c.says)) << alert.getMessage();
        EXPECT_TRUE (alert.getMessage().contains ("by hand")) << alert.getMessage();
        EXPECT_EQ (alert.getIcon(), VarnokOverlay::errorIcon);
        // Hidden here so the next case's visibility check starts from a hidden alert.
        alert.hideAlert();
    }

    // A failure reported after the window closed reaches nobody.
    w.editor->getOptionsMenu().openOnDesktop = [&] (const juce::String&, std::function<void()> onFailure)
    {
        laterFailure = std::move (onFailure);
        return true;
    };
    w.editor->getOptionsMenu().handle (OptionsMenu::website);
    w.editor->removeFromDesktop();
    // The editor is destroyed while the stub still holds the failure callback it was handed for
    // the website.
    w.editor.reset();
    // The call must return without effect; the test has no window left to check, so it passes as
    // long as this call does not touch the destroyed editor.
    laterFailure();
    manual.deleteFile();
}

// The overlays that save through the preset menu are wired to it whatever the order of the
// window's rows.
TEST (OptionsMenu, SavingOverlaysAreWiredWhateverTheRowOrder)
{
    CleanPresetFolder presets;
    const auto& folder = presets.root;
    const auto old = folder.getChildFile ("Old.szrp");
    writePreset (old, 0.1f);

    // A copy of the layout's rows with every preset-menu row moved to the end; stable_partition
    // keeps all other rows in their original order.
    StroviaZR4172AudioProcessorEditor::WindowRows rows = layout::windowChildren;
    std::stable_partition (rows.begin(), rows.end(),
                           [] (const layout::Child& row) { return row.kind != layout::ControlKind::presetMenu; });
    // Confirms the reorder took effect before the editor is built from these rows.
    ASSERT_EQ (rows.back().name, "presetMenu_");

    StroviaZR4172AudioProcessor processor;
    StroviaZR4172AudioProcessorEditor editor (processor, rows);
    editor.stopPolling();
    editor.addToDesktop (0);
    editor.setVisible (true);
    // Depth is set to 0.8 while Old.szrp holds 0.1, so reading the file back shows whether the
    // overwrite wrote the current state.
    processor.setParameter (index (ParameterIndex::depth), 0.8f);
    // A path relative to the preset folder that names an existing preset, so Save Preset offers it
    // for overwriting instead of opening the browser.
    processor.setCurrentPresetPath ("Old.szrp");

    auto& overwrite = *dynamic_cast<VarnokOverwriteComponent*> (editor.getChild ("overwritePresetComponent_"));
    editor.getOptionsMenu().handle (OptionsMenu::savePreset);
    ASSERT_TRUE (overwrite.isVisible());
    // The Return key confirms the overlay's OK button, which starts the write.
    overwrite.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Pumps messages until the overlay hides, with a bound, since the overlay closes only after
    // the write.
    ASSERT_TRUE (pumpUntil ([&] { return ! overwrite.isVisible(); }, 3000));
    // A separate processor reads the file, so the check does not rely on the editor's processor
    // state.
    StroviaZR4172AudioProcessor reader;
    EXPECT_EQ (reader.loadPresetFile (old), PatchLoadResult::loaded);
    EXPECT_EQ (reader.getParameter (index (ParameterIndex::depth)), 0.8f) << "OK wrote the preset";

    auto& browser = *dynamic_cast<VarnokPresetBrowser*> (editor.getChild ("savePresetBrowser_"));
    editor.getOptionsMenu().handle (OptionsMenu::savePresetAs);
    browser.getFileBrowser()->setFileName ("New");
    // The name is given without an extension; the assertions below expect New.szrp in the folder
    // and the current preset path set relative to the folder.
    browser.savePreset();
    EXPECT_TRUE (folder.getChildFile ("New.szrp").existsAsFile()) << "the browser saved";
    EXPECT_EQ (processor.getCurrentPresetPath(), "New.szrp");
    editor.removeFromDesktop();
}

// Ends the warning suppression begun at the top of the file.
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
