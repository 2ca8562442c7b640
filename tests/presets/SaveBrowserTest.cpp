// Strovia ZR4172 — the preset save browser, its nested overlays, and how it looks.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PresetTestSupport.h"
#include "presets/PresetMessages.h"
#include "presets/VarnokFileBrowser.h"
#include "presets/VarnokPresetMenu.h"

#include <gtest/gtest.h>

using namespace zr4172;
using namespace zr4172::test;

namespace
{
int numModal()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

/** The framework browser's file name box: its only text editor child. */
juce::TextEditor* nameBoxOf (juce::FileBrowserComponent& browser)
{
    for (auto* child : browser.getChildren())
        if (auto* box = dynamic_cast<juce::TextEditor*> (child))
            return box;
    return nullptr;
}

/** The editor's arrangement: the preset menu and the save browser over a window-sized parent. */
struct SaveBrowserFixture
{
    SaveBrowserFixture()
    {
        window.setSize (325, 454);
        menu.setRootFolder (presets.folder.getFullPathName());
        menu.setFilePattern ("*.szrp");
        processor.setCurrentPresetPath ("Init.szrp");
        browser.setBounds (0, 0, 325, 454);
        window.addChildComponent (browser);
    }

    ~SaveBrowserFixture() { browser.hideBrowser(); }

    juce::Button& button (const char* name) { return *findChild<juce::Button> (browser, name); }
    VarnokAlertComponent& overlay (const char* name) { return *findChild<VarnokAlertComponent> (browser, name); }
    juce::FileBrowserComponent& files() { return *browser.getFileBrowser(); }

    void type (const juce::String& name) { files().setFileName (name); }

    /** Clicks a button of the browser as soon as its 200 ms check lets it be used. */
    void clickWhenUsable (const char* name)
    {
        auto& b = button (name);
        ASSERT_TRUE (pumpUntil ([&] { return b.isEnabled(); })) << name;
        b.triggerClick();
        pump();
    }

    bool usable (const char* name) { return button (name).isEnabled() && button (name).getAlpha() == 1.0f; }

    CleanPresetFolder presets;
    StroviaZR4172AudioProcessor processor;
    VarnokPresetMenu menu { "presetMenu_" };
    juce::Component window;
    VarnokPresetBrowser browser { "savePresetBrowser_", presets.folder, "*.szrp", &processor, &menu };
};
} // namespace

TEST (SaveBrowser, SavesTheTypedNameInTheFolderShownAndCloses)
{
    SaveBrowserFixture f;
    const auto sub = f.presets.folder.getChildFile ("Sub");
    sub.createDirectory();
    f.processor.setParameterAndNotifyHost (mix, 0.625f);

    f.browser.showBrowser();
    EXPECT_TRUE (f.browser.isVisible() && f.browser.isCurrentlyModal());
    EXPECT_EQ (f.files().getRoot(), f.presets.folder);
    f.files().setRoot (sub);
    f.type ("Bright");
    f.clickWhenUsable ("OK");

    EXPECT_FALSE (f.browser.isVisible());
    EXPECT_EQ (numModal(), 0);
    StroviaZR4172AudioProcessor reader;
    EXPECT_EQ (reader.loadPresetFile (sub.getChildFile ("Bright.szrp")), loaded);
    EXPECT_EQ (reader.getParameter (mix), 0.625f);
    EXPECT_EQ (f.processor.getCurrentPresetPath(), "Sub/Bright.szrp");
    EXPECT_EQ (f.menu.getCurrentPath(), "Sub/Bright.szrp");
    EXPECT_EQ (f.menu.getText(), "Bright");
    EXPECT_FALSE (f.menu.isModified());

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
    const auto sub = f.presets.folder.getChildFile ("Sub");
    sub.getChildFile ("Busy.szrp").createDirectory();
    const juce::String tooLong = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe2\x82\xac"), 120); // 360 bytes

    struct Case { juce::String typed; juce::String saved; juce::String message; };
    const Case cases[] = {
        { "One", "One.szrp", {} },
        { "Two.szrp", "Two.szrp", {} },
        { "Three.SZRP", "Three.SZRP.szrp", {} },
        { " ../../Up ", "Up.szrp", {} },
        { "???", {}, messages::presetNameRefused },
        { "Busy", {}, messages::presetNotSaved ("Sub/Busy.szrp") },
        { tooLong, {}, messages::presetNotSaved ("Sub/" + tooLong + ".szrp") },
    };
    for (const auto& c : cases)
    {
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
        alert.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (pumpUntil ([&] { return ! alert.isVisible(); }));
        EXPECT_TRUE (f.browser.isCurrentlyModal()) << "and takes the modal state back";
        EXPECT_EQ (f.processor.getCurrentPresetPath(), before);
        f.browser.hideBrowser();
    }
    EXPECT_EQ (sub.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 5) << "nothing else was written";
    EXPECT_EQ (numModal(), 0);
}

TEST (SaveBrowser, AnExistingPresetIsOverwrittenOnlyAfterConfirmation)
{
    SaveBrowserFixture f;
    const auto old = f.presets.file ("Sub/Old.szrp", "old");
    f.processor.setParameterAndNotifyHost (level, 0.375f);
    auto& overwrite = f.overlay ("overwriteComponent_");

    f.browser.showBrowser();
    f.files().setRoot (old.getParentDirectory());
    f.type ("Old");
    f.clickWhenUsable ("OK");
    ASSERT_TRUE (overwrite.isVisible());
    EXPECT_EQ (overwrite.getMessage(), "Are you sure you want to overwrite this preset?\n\n\"Sub/Old.szrp\"");
    EXPECT_TRUE (overwrite.isCurrentlyModal());
    EXPECT_FALSE (f.browser.isCurrentlyModal (false));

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
    EXPECT_EQ (reader.loadPresetFile (old), loaded);
    EXPECT_EQ (reader.getParameter (level), 0.375f);
    EXPECT_EQ (f.processor.getCurrentPresetPath(), "Sub/Old.szrp");
}

TEST (SaveBrowser, SaveAndNewFolderOnlyInsideThePresetTree)
{
    SaveBrowserFixture f;
    TempFolder outside;
    const auto sub = f.presets.folder.getChildFile ("Sub");
    sub.getChildFile ("Inner").createDirectory();
    outside.root.createSymbolicLink (f.presets.folder.getChildFile ("Out"), true);
    const auto sibling = f.presets.folder.getSiblingFile (f.presets.folder.getFileName() + "-old");
    sibling.createDirectory();

    f.browser.showBrowser();
    ASSERT_TRUE (pumpUntil ([&] { return f.usable ("New Folder") && ! f.usable ("OK"); })) << "no name typed";
    f.type ("Name");
    ASSERT_TRUE (pumpUntil ([&] { return f.usable ("OK"); }));

    struct Case { juce::File folder; bool inside; const char* what; };
    const Case cases[] = {
        { f.presets.folder.getParentDirectory(), false, "the folder above" },
        { f.presets.folder.getChildFile ("Out"), false, "a link leading out" },
        { sibling, false, "a sibling sharing the name's start" },
        { sub, true, "a sub-folder" },
        { outside.root, false, "elsewhere" },
        { f.presets.folder, true, "the preset folder" },
    };
    for (const auto& c : cases)
    {
        f.files().setRoot (c.folder);
        f.type ("Name");
        ASSERT_TRUE (pumpUntil ([&] { return f.usable ("OK") == c.inside && f.usable ("New Folder") == c.inside; })) << c.what;
        if (! c.inside)
        {
            EXPECT_NEAR (f.button ("OK").getAlpha(), 0.5f, 0.01f);
            EXPECT_NEAR (f.button ("New Folder").getAlpha(), 0.5f, 0.01f);
        }
    }

    f.files().setRoot (sub);
    f.type ("Inner");
    ASSERT_TRUE (pumpUntil ([&] { return ! f.usable ("OK"); })) << "the name of an existing folder";

    f.files().setRoot (outside.root);
    f.type ("Stray");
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
    f.presets.folder.getChildFile ("Sub").createDirectory();
    auto& newFolder = *findChild<VarnokNewFolderComponent> (f.browser, "newFolderComponent_");
    auto& box = *findChild<juce::TextEditor> (newFolder, "textEditor_");
    auto& folderAlert = *findChild<VarnokAlertComponent> (newFolder, "alertComponent_");

    f.browser.showBrowser();
    f.clickWhenUsable ("New Folder");
    EXPECT_TRUE (newFolder.isVisible() && newFolder.isCurrentlyModal());
    EXPECT_EQ (newFolder.getBounds(), f.browser.getLocalBounds());
    EXPECT_FALSE (f.browser.isCurrentlyModal (false));

    box.setText ("Sub", true);
    ASSERT_TRUE (pumpUntil ([&] { return findChild<juce::Button> (newFolder, "OK")->isEnabled(); }));
    box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return folderAlert.isVisible(); }));
    EXPECT_TRUE (folderAlert.isCurrentlyModal());
    EXPECT_FALSE (newFolder.isCurrentlyModal (false));
    EXPECT_FALSE (f.browser.isCurrentlyModal (false));
    EXPECT_EQ (numModal(), 1) << "one overlay holds the modal state at a time";

    folderAlert.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! folderAlert.isVisible(); }));
    EXPECT_TRUE (newFolder.isCurrentlyModal());

    box.setText ("Made", true);
    box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! newFolder.isVisible(); }));
    EXPECT_TRUE (f.browser.isCurrentlyModal());
    EXPECT_TRUE (f.presets.folder.getChildFile ("Made").isDirectory());
    EXPECT_EQ (f.files().getRoot(), f.presets.folder);
    EXPECT_EQ (listedNames (f.files(), 2), juce::StringArray ("Made", "Sub"));

    // Escape in the browser's name box cancels the browser.
    auto* nameBox = nameBoxOf (f.files());
    ASSERT_NE (nameBox, nullptr);
    nameBox->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! f.browser.isVisible(); }));
    EXPECT_EQ (numModal(), 0);
}

TEST (SaveBrowser, OverlaysAreReadableLightOnDark)
{
    SaveBrowserFixture f;
    for (auto name : { "Bright Swirl.szrp", "Slow Sweep.szrp", "Deep.szrp" })
        f.presets.file (name);
    f.presets.folder.getChildFile ("Live").createDirectory();

    f.browser.showBrowser();
    listedNames (f.files(), 4);
    f.type ("Deep");
    const auto browserImage = render (f.browser);

    // The list inside the frame: a dark ground with light writing on it.
    const auto listArea = dynamic_cast<juce::Component*> (f.files().getDisplayComponent())->getBounds()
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
    EXPECT_GT (dark, area * 3 / 4) << "dark ground";
    EXPECT_GT (light, 150) << "light writing";

    // Pictures of every overlay, for looking at: ZR4172_OVERLAY_PICTURES=<folder>.
    const auto folder = juce::SystemStats::getEnvironmentVariable ("ZR4172_OVERLAY_PICTURES", {});
    if (folder.isEmpty())
        return;
    const juce::File out (folder);
    out.createDirectory();
    auto save = [&out] (const juce::Image& image, const char* fileName)
    {
        juce::PNGImageFormat png;
        const auto file = out.getChildFile (fileName);
        file.deleteFile();
        juce::FileOutputStream stream (file);
        EXPECT_TRUE (stream.openedOk() && png.writeImageToStream (image, stream)) << fileName;
    };
    save (browserImage, "save-browser.png");

    f.browser.savePreset();
    save (render (f.browser), "overwrite.png");
    f.overlay ("overwriteComponent_").keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pumpUntil ([&] { return f.browser.isCurrentlyModal(); });

    auto& newFolder = *findChild<VarnokNewFolderComponent> (f.browser, "newFolderComponent_");
    newFolder.showNewFolder();
    findChild<juce::TextEditor> (newFolder, "textEditor_")->setText ("Live");
    pump();
    save (render (f.browser), "new-folder.png");
    findChild<juce::TextEditor> (newFolder, "textEditor_")->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpUntil ([&] { return findChild<VarnokAlertComponent> (newFolder, "alertComponent_")->isVisible(); });
    save (render (f.browser), "new-folder-error.png");
    findChild<VarnokAlertComponent> (newFolder, "alertComponent_")->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpUntil ([&] { return newFolder.isCurrentlyModal(); });
    newFolder.hideNewFolder();
}
