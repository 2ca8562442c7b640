// Strovia ZR4172 — the preset save browser, its nested overlays, and how it looks.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PresetTestSupport.h"
#include "presets/PresetMessages.h"
#include "presets/VarnokAlertComponent.h"
#include "presets/VarnokPresetBrowser.h"
#include "presets/VarnokPresetMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace zr4172;
using namespace zr4172::test;

namespace
{
// Counts every component the framework currently holds as modal; the tests expect 0 once the
// browser and all its overlays are closed, and 1 while a single overlay holds the modal state.
int numModal()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

/** The framework browser's file name box: its only text editor child. */
juce::TextEditor* nameBoxOf (juce::FileBrowserComponent& browser)
{
    // Looks only at direct children and returns the first text editor found, or nullptr when there
    // is none, so callers must check the result before using it.
    for (auto* child : browser.getChildren())
        if (auto* box = dynamic_cast<juce::TextEditor*> (child))
            return box;
    return nullptr;
}

/** The editor's arrangement: the preset menu and the save browser over a window-sized parent. */
struct SaveBrowserFixture
{
    // The browser gets the window's full size and is added with addChildComponent, so it stays
    // hidden until showBrowser. The menu gets the same root and pattern as the browser, so paths
    // can be compared between them.
    SaveBrowserFixture()
    {
        window.setSize (325, 454);
        menu.setRootFolder (presets.root.getFullPathName());
        menu.setFilePattern ("*.szrp");
        processor.setCurrentPresetPath ("Init.szrp");
        browser.setBounds (0, 0, 325, 454);
        window.addChildComponent (browser);
    }

    // Hiding first gives up any modal state the browser still holds before the members are
    // destroyed in reverse order: browser, window, menu, processor, then the preset folder.
    ~SaveBrowserFixture() { browser.hideBrowser(); }

    // The name must match a child of the browser, because the search result is dereferenced
    // without a check.
    juce::Button& button (const char* name) { return *findChild<juce::Button> (browser, name); }
    VarnokAlertComponent& overlay (const char* name) { return *findChild<VarnokAlertComponent> (browser, name); }
    // Valid only while the browser is shown; a later test expects getFileBrowser() to return
    // nullptr once it has been dismissed.
    juce::FileBrowserComponent& files() { return *browser.getFileBrowser(); }

    void type (const juce::String& name) { files().setFileName (name); }

    /** Clicks a button of the browser as soon as its 200 ms check lets it be used. */
    void clickWhenUsable (const char* name)
    {
        auto& b = button (name);
        // On failure the ASSERT returns from this helper only, so the calling test goes on with a
        // failure recorded.
        ASSERT_TRUE (pumpUntil ([&] { return b.isEnabled(); })) << name;
        b.triggerClick();
        // Runs whatever the click posted, so the caller sees the browser after its reaction to the
        // click.
        deliverPostedMessages();
    }

    // Both conditions are needed, because a greyed button is drawn at about half alpha; a later
    // test checks 0.5.
    bool usable (const char* name) { return button (name).isEnabled() && button (name).getAlpha() == 1.0f; }

    // Declared in dependency order: the browser is built last from the folder, the processor and
    // the menu.
    CleanPresetFolder presets;
    StroviaZR4172AudioProcessor processor;
    VarnokPresetMenu menu { "presetMenu_" };
    juce::Component window;
    VarnokPresetBrowser browser { "savePresetBrowser_", presets.root, "*.szrp", &processor, &menu };
};
} // namespace

TEST (SaveBrowser, SavesTheTypedNameInTheFolderShownAndCloses)
{
    SaveBrowserFixture f;
    const auto sub = f.presets.root.getChildFile ("Sub");
    sub.createDirectory();
    // A value other than the default, so reading the written file back with a second processor
    // shows that the current state was saved.
    f.processor.setParameterAndNotifyHost (index (ParameterIndex::mix), 0.625f);

    f.browser.showBrowser();
    EXPECT_TRUE (f.browser.isVisible() && f.browser.isCurrentlyModal());
    EXPECT_EQ (f.files().getRoot(), f.presets.root);
    // The folder is changed before typing, so the save has to follow the folder shown and not the
    // one the browser opened on.
    f.files().setRoot (sub);
    f.type ("Bright");
    f.clickWhenUsable ("OK");

    EXPECT_FALSE (f.browser.isVisible());
    EXPECT_EQ (numModal(), 0);
    StroviaZR4172AudioProcessor reader;
    EXPECT_EQ (reader.loadPresetFile (sub.getChildFile ("Bright.szrp")), PatchLoadResult::loaded);
    EXPECT_EQ (reader.getParameter (index (ParameterIndex::mix)), 0.625f);
    // Both the processor and the menu store the path relative to the preset root, with '/' between
    // parts.
    EXPECT_EQ (f.processor.getCurrentPresetPath(), "Sub/Bright.szrp");
    EXPECT_EQ (f.menu.getCurrentPath(), "Sub/Bright.szrp");
    EXPECT_EQ (f.menu.getText(), "Bright");
    EXPECT_FALSE (f.menu.isModified());

    // A second showing checks what the browser kept from the first: the last folder, but not the
    // last name.
    f.browser.showBrowser();
    EXPECT_EQ (f.files().getRoot(), sub) << "reopened on the folder used last";
    EXPECT_EQ (f.browser.getTypedName(), "") << "with an empty name box";
    f.clickWhenUsable ("CANCEL");
    EXPECT_FALSE (f.browser.isVisible());
    EXPECT_EQ (numModal(), 0);
}

TEST (SaveBrowser, NamesGetTheExtensionOnceAndUnusableNamesAreSaid)
{
    SaveBrowserFixture f;
    const auto sub = f.presets.root.getChildFile ("Sub");
    // A directory named like a preset file, so the typed name "Busy", once the extension is added,
    // collides with a folder.
    sub.getChildFile ("Busy.szrp").createDirectory();
    const juce::String tooLong =
        juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe2\x82\xac"), 120); // 360 bytes

    struct Case
    {
        juce::String typed;
        juce::String saved;
        juce::String message;
    };
    // An empty saved name marks a case that must fail. "Three.SZRP" shows that the extension match
    // is case-sensitive, so ".szrp" is still added. " ../../Up " loses its spaces and separators
    // and becomes "Up".
    const Case cases[] = {
        { "One", "One.szrp", {} },
        { "Two.szrp", "Two.szrp", {} },
        { "Three.SZRP", "Three.SZRP.szrp", {} },
        { " ../../Up ", "Up.szrp", {} },
        // Names are kept as typed but for folder separators and control characters.
        { "Lead #1", "Lead #1.szrp", {} },
        { "Bass, warm", "Bass, warm.szrp", {} },
        { "???", "???.szrp", {} },
        { tooLong, {}, messages::presetNotSaved ("Sub/" + tooLong + ".szrp") },
    };
    for (const auto& c : cases)
    {
        // Each round reopens the browser and sets the folder again, because a successful save
        // closes it.
        f.browser.showBrowser();
        f.files().setRoot (sub);
        f.type (c.typed);
        f.clickWhenUsable ("OK");

        if (c.saved.isNotEmpty())
        {
            EXPECT_TRUE (sub.getChildFile (c.saved).existsAsFile()) << c.typed;
            EXPECT_FALSE (f.browser.isVisible()) << c.typed;
            EXPECT_EQ (f.processor.getCurrentPresetPath(), "Sub/" + c.saved) << c.typed;
            continue;
        }

        auto& alert = f.overlay ("alertComponent_");
        ASSERT_TRUE (pumpUntil ([&] { return alert.isVisible(); })) << c.typed;
        EXPECT_EQ (alert.getMessage(), c.message) << c.typed;
        EXPECT_TRUE (alert.isCurrentlyModal());
        EXPECT_TRUE (f.browser.isVisible()) << "the browser stays open beneath";
        const auto before = f.processor.getCurrentPresetPath();
        // Return dismisses the alert; the preset path must stay as it was, because nothing was
        // saved.
        alert.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (pumpUntil ([&] { return ! alert.isVisible(); }));
        EXPECT_TRUE (f.browser.isCurrentlyModal()) << "and takes the modal state back";
        EXPECT_EQ (f.processor.getCurrentPresetPath(), before);
        // Closes the still-open browser so the next round starts from a fresh showing.
        f.browser.hideBrowser();
    }
    // What SAVE refuses: a name with nothing usable left, the name of a folder. Asked anyway,
    // the browser says why and writes nothing.
    const std::pair<const char*, const char*> refused[] = { { "   ", messages::presetNameRefused },
                                                            { " ... ", messages::presetNameRefused },
                                                            { "Busy", messages::presetNameIsFolder } };
    for (const auto& [typed, message] : refused)
    {
        f.browser.showBrowser();
        f.files().setRoot (sub);
        f.type (typed);
        // Lets the browser react to the new name, so that OK is already greyed before savePreset
        // is called directly, skipping the button.
        deliverPostedMessages();
        EXPECT_FALSE (f.usable ("OK")) << typed;
        f.browser.savePreset();
        auto& alert = f.overlay ("alertComponent_");
        ASSERT_TRUE (pumpUntil ([&] { return alert.isVisible(); })) << typed;
        EXPECT_EQ (alert.getMessage(), message) << typed;
        alert.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (pumpUntil ([&] { return ! alert.isVisible(); }));
        f.browser.hideBrowser();
    }
    EXPECT_EQ (sub.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 8) << "nothing else was written";
    EXPECT_EQ (numModal(), 0);
}

TEST (SaveBrowser, ANameOfOnlySpacesLeavesSaveUnusable)
{
    SaveBrowserFixture f;
    f.browser.showBrowser();
    f.type ("Name");
    // OK is first made usable, so the later check sees a change back to unusable and not the start
    // state.
    ASSERT_TRUE (pumpUntil ([&] { return f.usable ("OK"); }));

    f.type ("   ");
    ASSERT_TRUE (pumpUntil ([&] { return ! f.usable ("OK"); }));
    // Through several of the browser's own checks, and Return does nothing.
    f.browser.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Three waits of 250 ms, so the browser's periodic check runs at least three times and cannot
    // turn OK on again.
    for (int check = 0; check < 3; ++check)
        pumpFor (250);
    EXPECT_FALSE (f.usable ("OK"));
    EXPECT_FALSE (f.overlay ("alertComponent_").isVisible());
    // The root is still empty: Return on an unusable name wrote no file and made no folder.
    EXPECT_EQ (f.presets.root.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

// The first save of a new user: the window (and with it the browser) was made before the
// preset folder existed, which is made only when saving.
TEST (SaveBrowser, EveryShowingStartsInAnExistingFolderOfTheTree)
{
    CleanPresetFolder presets;
    // The root is deleted before the browser is built, so the browser starts with a preset folder
    // that does not exist.
    presets.root.deleteRecursively();
    StroviaZR4172AudioProcessor processor;
    VarnokPresetMenu menu { "presetMenu_" };
    menu.setRootFolder (presets.root.getFullPathName());
    menu.setFilePattern ("*.szrp");
    juce::Component window;
    window.setSize (325, 454);
    VarnokPresetBrowser browser { "savePresetBrowser_", presets.root, "*.szrp", &processor, &menu };
    browser.setBounds (0, 0, 325, 454);
    window.addChildComponent (browser);
    // Fetched anew each time: the framework's browser exists only while it is shown.
    const auto files = [&]() -> juce::FileBrowserComponent& { return *browser.getFileBrowser(); };
    // The button is kept across showings, unlike the framework browser, which is fetched anew
    // through files().
    auto& ok = *findChild<juce::Button> (browser, "OK");

    // The folder is made only after the browser exists, as happens on a first save.
    ensurePresetFolderExists();
    browser.showBrowser();
    EXPECT_EQ (files().getRoot(), presets.root) << "the preset folder, not the one above it";
    files().setFileName ("Lead #1, warm");
    ASSERT_TRUE (pumpUntil ([&] { return ok.isEnabled(); })) << "SAVE works as soon as a name is typed";
    ok.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! browser.isVisible(); }));
    EXPECT_TRUE (presets.root.getChildFile ("Lead #1, warm.szrp").existsAsFile());
    EXPECT_EQ (processor.getCurrentPresetPath(), "Lead #1, warm.szrp");

    // Then the folder the user was last in, while it exists in the tree.
    const auto sub = presets.folder ("Sub");
    browser.showBrowser();
    // The folder is changed and the browser hidden, so the remembered folder is set by this step
    // alone.
    files().setRoot (sub);
    browser.hideBrowser();
    struct Case
    {
        std::function<void()> before;
        juce::File shown;
        const char* what;
    };
    // Each before() runs while the browser is shown; the browser is then hidden and shown again to
    // see which folder it comes back to. The last case deletes Sub, so later code must not rely on
    // it.
    const Case cases[] = {
        { [] {}, sub, "the folder used last" },
        { [&] { files().setRoot (presets.root.getParentDirectory()); }, presets.root, "not one outside the tree" },
        { [&]
          {
              files().setRoot (sub);
              sub.deleteRecursively();
          },
          presets.root, "nor one since deleted" },
    };
    for (const auto& c : cases)
    {
        browser.showBrowser();
        c.before();
        browser.hideBrowser();
        browser.showBrowser();
        EXPECT_EQ (files().getRoot(), c.shown) << c.what;
        EXPECT_EQ (browser.getTypedName(), "") << c.what;
        browser.hideBrowser();
    }

    // "Save Preset" for a preset without a file: its folder, its name in the box.
    presets.folder ("Pads");
    const std::tuple<juce::File, juce::File, const char*> forPresets[] = {
        { presets.root.getChildFile ("Pads/Gone.szrp"), presets.root.getChildFile ("Pads"), "Gone" },
        { presets.root.getChildFile ("Init.szrp"), presets.root, "Init" },
        { presets.root.getChildFile ("Missing/Deep.szrp"), presets.root, "Deep" },
        { presets.root.getSiblingFile ("Elsewhere.szrp"), presets.root, "Elsewhere" },
    };
    for (const auto& [preset, folder, name] : forPresets)
    {
        browser.showForPreset (preset);
        EXPECT_EQ (files().getRoot(), folder) << name;
        EXPECT_EQ (browser.getTypedName(), name);
        // OK becomes usable without typing, because the box already holds the preset's name
        // without its extension.
        ASSERT_TRUE (pumpUntil ([&] { return ok.isEnabled(); })) << name;
        browser.hideBrowser();
    }
    EXPECT_EQ (numModal(), 0);
}

TEST (SaveBrowser, ALineSaysWhySaveIsGreyed)
{
    SaveBrowserFixture f;
    const auto sub = f.presets.folder ("Sub");
    f.presets.folder ("Sub/Busy");
    auto& status = *findChild<juce::Label> (f.browser, "statusText_");
    // The label's own visible flag is set even while the browser itself is still hidden.
    EXPECT_TRUE (status.isVisible());
    f.browser.showBrowser();
    // A lower child index is painted first, so each overlay covers the status line when shown.
    for (auto* overlay : { "newFolderComponent_", "overwriteComponent_", "alertComponent_" })
        EXPECT_LT (f.browser.getIndexOfChildComponent (&status),
                   f.browser.getIndexOfChildComponent (findChild<juce::Component> (f.browser, overlay)))
            << "the line lies beneath " << overlay;

    struct Case
    {
        juce::File folder;
        juce::String typed;
        bool usable;
        juce::String says;
    };
    std::vector<Case> cases {
        { sub, "Fine", true, {} },
        { sub, "", false, {} },
        { sub, "Busy", false, messages::presetNameIsFolder },
        { sub, "..", false, messages::presetNameRefused },
        { f.presets.root.getParentDirectory(), "Fine", false, messages::presetOutsidePresetFolder },
        { f.presets.root, "Fine", true, {} },
    };
    // The read-only case is added only when permissionsBind() is true, so the table has six or
    // seven rows.
    if (permissionsBind())
    {
        const auto locked = f.presets.folder ("Locked");
        locked.setReadOnly (true);
        cases.push_back ({ locked, "Fine", false, messages::folderNotWritable });
    }

    for (const auto& c : cases)
    {
        f.files().setRoot (c.folder);
        f.type (c.typed);
        // Both must hold at the same moment, because the button state and the text are updated by
        // a timed check and may change one after the other.
        ASSERT_TRUE (pumpUntil ([&] { return f.usable ("OK") == c.usable && status.getText() == c.says; }))
            << c.folder.getFullPathName() << " / " << c.typed << ": says " << status.getText();
    }
}

TEST (SaveBrowser, TheFolderLineShowsTheEndOfItsPath)
{
    SaveBrowserFixture f;
    const juce::String longName = "A folder with a name long enough to fill the line alone";
    const auto one = f.presets.folder ("One/" + longName + "/Same End");
    const auto two = f.presets.folder ("Two/" + longName + "/Same End");
    const auto other = f.presets.folder ("One/" + longName + "/Other End");

    f.browser.showBrowser();
    auto* line = findChild<juce::ComboBox> (f.files(), "path");
    ASSERT_NE (line, nullptr);
    // Each call moves the framework browser to the folder and captures its path box as an image.
    const auto lineShowing = [&] (const juce::File& folder)
    {
        f.files().setRoot (folder);
        return snapshot (*line);
    };

    // The beginning differs but the end is the same: the same is shown. The ends differ: so
    // does what is shown.
    const auto sameEndOne = lineShowing (one);
    const auto sameEndTwo = lineShowing (two);
    const auto otherEnd = lineShowing (other);
    EXPECT_TRUE (samePixels (sameEndOne, sameEndTwo)) << "the end of the path is shown";
    EXPECT_FALSE (samePixels (sameEndOne, otherEnd)) << "and it names the folder the user is in";

    // A width of 200 at size 15 is too small for the long path, so endThatFits must cut it from
    // the front, start with the marker character, keep the "/Same End" tail and fit the width. A
    // short string comes back unchanged.
    const juce::Font font (15.0f);
    const auto shown = endThatFits (one.getFullPathName(), font, 200.0f);
    EXPECT_TRUE (shown.startsWith (juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"))));
    EXPECT_TRUE (shown.endsWith ("/Same End"));
    EXPECT_LE (font.getStringWidthFloat (shown), 200.0f);
    EXPECT_EQ (endThatFits ("short", font, 200.0f), "short");
}

TEST (SaveBrowser, AnExistingPresetIsOverwrittenOnlyAfterConfirmation)
{
    SaveBrowserFixture f;
    const auto old = f.presets.file ("Sub/Old.szrp", "old");
    // A non-default level, read back at the end to prove the file was overwritten with the current
    // state.
    f.processor.setParameterAndNotifyHost (index (ParameterIndex::level), 0.375f);
    auto& overwrite = f.overlay ("overwriteComponent_");

    f.browser.showBrowser();
    f.files().setRoot (old.getParentDirectory());
    f.type ("Old");
    f.clickWhenUsable ("OK");
    ASSERT_TRUE (overwrite.isVisible());
    // The message names the preset by its path relative to the root, in quotes after a blank line.
    EXPECT_EQ (overwrite.getMessage(), "Are you sure you want to overwrite this preset?\n\n\"Sub/Old.szrp\"");
    EXPECT_TRUE (overwrite.isCurrentlyModal());
    // With false, the check covers the whole modal stack, so the browser holds no modal state at
    // all while the question is shown.
    EXPECT_FALSE (f.browser.isCurrentlyModal (false));

    // Escape answers CANCEL; the file still holds "old".
    overwrite.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! overwrite.isVisible(); }));
    EXPECT_TRUE (f.browser.isVisible() && f.browser.isCurrentlyModal()) << "CANCEL returns to the browser";
    EXPECT_EQ (old.loadFileAsString(), "old");

    // A double click on the file clicks SAVE, which works on the name in the box.
    f.type ("Old.szrp");
    ASSERT_TRUE (pumpUntil ([&] { return f.button ("OK").isEnabled(); }));
    f.files().fileDoubleClicked (old);
    ASSERT_TRUE (pumpUntil ([&] { return overwrite.isVisible(); }));

    overwrite.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! f.browser.isVisible(); })) << "OK writes and closes both";
    EXPECT_FALSE (overwrite.isVisible());
    EXPECT_EQ (numModal(), 0);
    StroviaZR4172AudioProcessor reader;
    EXPECT_EQ (reader.loadPresetFile (old), PatchLoadResult::loaded);
    EXPECT_EQ (reader.getParameter (index (ParameterIndex::level)), 0.375f);
    EXPECT_EQ (f.processor.getCurrentPresetPath(), "Sub/Old.szrp");
}

TEST (SaveBrowser, SaveAndNewFolderOnlyInsideThePresetTree)
{
    SaveBrowserFixture f;
    TempFolder outside;
    const auto sub = f.presets.root.getChildFile ("Sub");
    sub.getChildFile ("Inner").createDirectory();
    // A link inside the root that leads out of it; the cases expect OK and New Folder to be
    // refused there.
    outside.root.createSymbolicLink (f.presets.root.getChildFile ("Out"), true);
    // A sibling whose path begins with the root's full path, so a check on the text prefix alone
    // would wrongly accept it.
    const auto sibling = f.presets.root.getSiblingFile (f.presets.root.getFileName() + "-old");
    sibling.createDirectory();

    f.browser.showBrowser();
    // With no name, only New Folder is usable in the root.
    ASSERT_TRUE (pumpUntil ([&] { return f.usable ("New Folder") && ! f.usable ("OK"); })) << "no name typed";
    f.type ("Name");
    ASSERT_TRUE (pumpUntil ([&] { return f.usable ("OK"); }));

    struct Case
    {
        juce::File folder;
        bool inside;
        const char* what;
    };
    const Case cases[] = {
        { f.presets.root.getParentDirectory(), false, "the folder above" },
        { f.presets.root.getChildFile ("Out"), false, "a link leading out" },
        { sibling, false, "a sibling sharing the name's start" },
        { sub, true, "a sub-folder" },
        { outside.root, false, "elsewhere" },
        { f.presets.root, true, "the preset folder" },
    };
    // Both buttons must agree: usable inside the tree, greyed outside it.
    const auto verdictIs = [&] (bool inside) { return f.usable ("OK") == inside && f.usable ("New Folder") == inside; };
    for (const auto& c : cases)
    {
        // First a folder of the opposite verdict, so that what is checked next can only be
        // the browser's judgement of this case's folder, not one left from before.
        f.files().setRoot (c.inside ? f.presets.root.getParentDirectory() : sub);
        ASSERT_TRUE (pumpUntil ([&] { return verdictIs (! c.inside); })) << c.what;

        f.files().setRoot (c.folder);
        ASSERT_TRUE (pumpUntil ([&] { return verdictIs (c.inside); })) << c.what;
        // Two more periodic checks confirm the verdict stays the same and is not a passing state.
        for (int check = 0; check < 2; ++check)
            pumpFor (250);
        EXPECT_TRUE (verdictIs (c.inside)) << c.what << ", judged again";
        if (! c.inside)
        {
            EXPECT_NEAR (f.button ("OK").getAlpha(), 0.5f, 0.01f);
            EXPECT_NEAR (f.button ("New Folder").getAlpha(), 0.5f, 0.01f);
        }
    }

    f.files().setRoot (sub);
    // Inner already exists as a folder, so OK is greyed for that name.
    f.type ("Inner");
    ASSERT_TRUE (pumpUntil ([&] { return ! f.usable ("OK"); })) << "the name of an existing folder";

    f.files().setRoot (outside.root);
    f.type ("Stray");
    // Called directly, because OK is greyed outside the tree; the alert appears and no file is
    // written.
    f.browser.savePreset();
    auto& alert = f.overlay ("alertComponent_");
    EXPECT_TRUE (alert.isVisible()) << "asked to save outside anyway, the browser says no";
    EXPECT_EQ (alert.getMessage(), messages::presetOutsidePresetFolder);
    EXPECT_FALSE (outside.root.getChildFile ("Stray.szrp").exists());
    alert.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return f.browser.isCurrentlyModal(); }));
}

TEST (SaveBrowser, ModalStateRunsDownToTheNewFolderMessageAndBack)
{
    SaveBrowserFixture f;
    f.presets.root.getChildFile ("Sub").createDirectory();
    f.browser.showBrowser();
    auto& newFolder = *findChild<VarnokNewFolderComponent> (f.browser, "newFolderComponent_");
    auto& box = *findChild<juce::TextEditor> (newFolder, "textEditor_");
    auto& folderAlert = *findChild<VarnokAlertComponent> (newFolder, "alertComponent_");

    f.clickWhenUsable ("New Folder");
    EXPECT_TRUE (newFolder.isVisible() && newFolder.isCurrentlyModal());
    // The new-folder overlay covers the whole browser.
    EXPECT_EQ (newFolder.getBounds(), f.browser.getLocalBounds());
    EXPECT_FALSE (f.browser.isCurrentlyModal (false));

    // Sub already exists, so confirming this name brings up the overlay's own alert.
    box.setText ("Sub", true);
    ASSERT_TRUE (pumpUntil ([&] { return findChild<juce::Button> (newFolder, "OK")->isEnabled(); }));
    box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return folderAlert.isVisible(); }));
    EXPECT_TRUE (folderAlert.isCurrentlyModal());
    EXPECT_FALSE (newFolder.isCurrentlyModal (false));
    EXPECT_FALSE (f.browser.isCurrentlyModal (false));
    // Only the innermost overlay is modal; the overlay and the browser under it are out of the
    // modal stack.
    EXPECT_EQ (numModal(), 1) << "one overlay holds the modal state at a time";

    folderAlert.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! folderAlert.isVisible(); }));
    EXPECT_TRUE (newFolder.isCurrentlyModal());

    // A name not yet used: the folder is made, the overlay closes, and the browser moves into the
    // new folder.
    box.setText ("Made", true);
    box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! newFolder.isVisible(); }));
    EXPECT_TRUE (f.browser.isCurrentlyModal());
    EXPECT_TRUE (f.presets.root.getChildFile ("Made").isDirectory());
    EXPECT_EQ (f.files().getRoot(), f.presets.root.getChildFile ("Made")) << "the new folder is entered";

    // Escape in the browser's name box cancels the browser.
    auto* nameBox = nameBoxOf (f.files());
    ASSERT_NE (nameBox, nullptr);
    nameBox->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! f.browser.isVisible(); }));
    EXPECT_EQ (numModal(), 0);
}

/** Text boxes, anywhere below a component: each one keeps the framework's global mouse
    polling and, once it had a caret, a blinking timer running. */
int textBoxesIn (juce::Component& c)
{
    // Counts the component itself as well as every child at any depth.
    int n = dynamic_cast<juce::TextEditor*> (&c) != nullptr ? 1 : 0;
    for (auto* child : c.getChildren())
        n += textBoxesIn (*child);
    return n;
}

TEST (SaveBrowser, NothingOfItRunsWhileItIsNotShown)
{
    SaveBrowserFixture f;
    const auto sub = f.presets.folder ("Sub");
    // No text box exists before the first showing, so the framework browser is built only when
    // shown.
    EXPECT_EQ (textBoxesIn (f.browser), 0) << "before it is first shown";

    f.browser.showBrowser();
    f.files().setRoot (sub);
    f.clickWhenUsable ("New Folder");
    // The framework browser's name box plus the new-folder overlay's box.
    EXPECT_EQ (textBoxesIn (f.browser), 2);
    findChild<VarnokNewFolderComponent> (f.browser, "newFolderComponent_")
        ->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    f.browser.hideBrowser();
    f.browser.showBrowser();
    deliverPostedMessages();
    // Showing again before the posted release is delivered keeps the same framework browser.
    ASSERT_NE (f.browser.getFileBrowser(), nullptr) << "shown again before the release arrived: kept";

    f.browser.hideBrowser();
    // The release is posted when the browser is hidden, so it only takes effect once messages are
    // delivered.
    deliverPostedMessages();
    EXPECT_EQ (f.browser.getFileBrowser(), nullptr);
    EXPECT_EQ (textBoxesIn (f.browser), 0) << "once dismissed";

    f.browser.showBrowser();
    // The folder is remembered after the framework browser was released and built anew.
    EXPECT_EQ (f.files().getRoot(), sub) << "and it comes back where it was";
    f.type ("Fine");
    f.clickWhenUsable ("OK");
    EXPECT_TRUE (sub.getChildFile ("Fine.szrp").existsAsFile());
}

TEST (SaveBrowser, OverlaysAreReadableLightOnDark)
{
    SaveBrowserFixture f;
    for (auto name : { "Bright Swirl.szrp", "Slow Sweep.szrp", "Deep.szrp" })
        f.presets.file (name);
    f.presets.root.getChildFile ("Live").createDirectory();

    f.browser.showBrowser();
    // The count 4 matches the three presets plus the Live folder made above.
    listedNames (f.files(), 4);
    f.type ("Deep");
    const auto browserImage = snapshot (f.browser);

    // The list inside the frame: a dark ground with light writing on it.
    const auto listArea = dynamic_cast<juce::Component*> (f.files().getDisplayComponent())
                              ->getBounds()
                              .translated (f.files().getX(), f.files().getY());
    int light = 0, dark = 0;
    for (int y = listArea.getY(); y < listArea.getBottom(); ++y)
        for (int x = listArea.getX(); x < listArea.getRight(); ++x)
        {
            const auto brightness = browserImage.getPixelAt (x, y).getPerceivedBrightness();
            light += brightness > 0.7f ? 1 : 0;
            dark += brightness < 0.25f ? 1 : 0;
        }
    const int area = listArea.getWidth() * listArea.getHeight();
    // More than three quarters of the list's pixels must be dark; light pixels only need to exceed
    // 150, because text covers a small part of the list.
    EXPECT_GT (dark, area * 3 / 4) << "dark ground";
    EXPECT_GT (light, 150) << "light writing";

    // Pictures of every overlay, for looking at: ZR4172_OVERLAY_PICTURES=<folder>.
    const auto folder = juce::SystemStats::getEnvironmentVariable ("ZR4172_OVERLAY_PICTURES", {});
    // Without the variable set, the test stops here and writes no pictures.
    if (folder.isEmpty())
        return;
    const juce::File out (folder);
    out.createDirectory();
    auto save = [&out] (const juce::Image& image, const char* fileName)
    {
        juce::PNGImageFormat png;
        const auto file = out.getChildFile (fileName);
        // Deleted first, because FileOutputStream writes at the end of an existing file and would
        // otherwise add to an old picture.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        EXPECT_TRUE (stream.openedOk() && png.writeImageToStream (image, stream)) << fileName;
    };
    save (browserImage, "save-browser.png");

    // Deep.szrp exists, so saving brings up the overwrite question.
    f.browser.savePreset();
    save (snapshot (f.browser), "overwrite.png");
    f.overlay ("overwriteComponent_").keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pumpUntil ([&] { return f.browser.isCurrentlyModal(); });

    auto& newFolder = *findChild<VarnokNewFolderComponent> (f.browser, "newFolderComponent_");
    newFolder.showNewFolder();
    // Live already exists, so Return in the box brings up the new-folder alert that is pictured
    // next.
    findChild<juce::TextEditor> (newFolder, "textEditor_")->setText ("Live");
    deliverPostedMessages();
    save (snapshot (f.browser), "new-folder.png");
    findChild<juce::TextEditor> (newFolder, "textEditor_")->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpUntil ([&] { return findChild<VarnokAlertComponent> (newFolder, "alertComponent_")->isVisible(); });
    save (snapshot (f.browser), "new-folder-error.png");
    findChild<VarnokAlertComponent> (newFolder, "alertComponent_")
        ->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpUntil ([&] { return newFolder.isCurrentlyModal(); });
    newFolder.hideNewFolder();

    f.type (juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe2\x82\xac"), 84)); // a name the disk refuses
    // Saving this name is expected to fail, bringing up the browser's alert for the picture.
    f.browser.savePreset();
    save (snapshot (f.browser), "save-failed.png");
    f.overlay ("alertComponent_").keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpUntil ([&] { return f.browser.isCurrentlyModal(); });
}
