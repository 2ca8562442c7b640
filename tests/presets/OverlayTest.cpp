// Strovia ZR4172 — the message, overwrite and new-folder overlays.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PresetTestSupport.h"
#include "presets/PresetMessages.h"
#include "presets/VarnokAlertComponent.h"
#include "presets/VarnokNewFolderComponent.h"
#include "presets/VarnokOverwriteComponent.h"
#include "presets/VarnokPresetMenu.h"

#include <gtest/gtest.h>

using namespace zr4172;
using namespace zr4172::test;

namespace
{
/** Stands in for the plug-in window the overlays cover. */
struct Window : juce::Component
{
    // 325 × 454 is also the bounds the alert test expects an overlay to take, so an overlay fills
    // its parent.
    Window() { setSize (325, 454); }
};

int numModal()
{
    // Tests use this count to check that showing does not stack modal components and hiding leaves
    // none behind.
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

/** Clicks a button of an overlay the way a key or a double click does: asynchronously. */
void click (juce::Component& overlay, const char* buttonName)
{
    // An ASSERT inside a void helper returns only from the helper, so a missing button marks the
    // test failed and the click is skipped.
    auto* button = findChild<juce::Button> (overlay, buttonName);
    ASSERT_NE (button, nullptr) << buttonName;
    button->triggerClick();
    // Without delivering the posted click, the overlay would still be showing when the test checks
    // it.
    deliverPostedMessages();
}

void press (juce::Component& target, int keyCode)
{
    // Calls the handler directly, without keyboard focus, then delivers whatever the handler
    // posted.
    target.keyPressed (juce::KeyPress (keyCode));
    deliverPostedMessages();
}

enum class Hue
{
    yellow,
    red,
    none
};

/** The colour that fills the icon's place (x 141–184, y 126–164 in the overlay). */
Hue iconHueOf (juce::Component& overlay)
{
    // Counts pixels over the 43 × 38 area (1634 pixels); the two colour tests cannot both hold,
    // since green cannot be above 140 and below 90.
    const auto image = snapshot (overlay);
    int yellow = 0, red = 0;
    for (int y = 126; y < 164; ++y)
        for (int x = 141; x < 184; ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getRed() > 180 && c.getGreen() > 140 && c.getBlue() < 110)
                ++yellow;
            else if (c.getRed() > 150 && c.getGreen() < 90 && c.getBlue() < 90)
                ++red;
        }
    // Over 200 pixels, about an eighth of the area, must agree; yellow must also outnumber red,
    // and fewer than 200 of either gives none.
    if (yellow > 200 && yellow > red)
        return Hue::yellow;
    if (red > 200)
        return Hue::red;
    return Hue::none;
}
} // namespace

TEST (Overlays, AlertLaysOutItsButtonsPerModeAndChoosesItsIcon)
{
    Window window;
    VarnokAlertComponent alert ("alert_");
    window.addChildComponent (alert);
    auto* ok = findChild<juce::Button> (alert, "OK");
    auto* cancel = findChild<juce::Button> (alert, "CANCEL");
    auto* title = findChild<juce::Label> (alert, "titleText_");
    ASSERT_TRUE (ok != nullptr && cancel != nullptr && title != nullptr);
    // The overlay takes its parent's whole area as soon as it is added.
    EXPECT_EQ (alert.getBounds(), juce::Rectangle<int> (0, 0, 325, 454));

    // Mode 3 is neither okAlone nor okAndCancel.
    alert.showAlert (3, VarnokOverlay::warningIcon);
    EXPECT_FALSE (alert.isVisible()) << "an unknown mode is ignored";
    EXPECT_EQ (numModal(), 0);

    struct Step
    {
        int mode;
        VarnokOverlay::AlertIcon icon;
        juce::Rectangle<int> okBounds;
        bool cancelShown;
        Hue hue;
    };
    // OK alone sits centred (97 + 132/2 = 163, about half of 325); with Cancel, OK moves left to
    // 16 and Cancel takes 179. An unknown mode while showing keeps the previous step's layout and
    // red icon.
    const Step steps[] = {
        { VarnokAlertComponent::okAlone, VarnokOverlay::warningIcon, { 97, 307, 132, 51 }, false, Hue::yellow },
        { VarnokAlertComponent::okAndCancel, VarnokOverlay::errorIcon, { 16, 307, 132, 51 }, true, Hue::red },
        { VarnokAlertComponent::okAlone, VarnokOverlay::errorIcon, { 97, 307, 132, 51 }, false, Hue::red },
        { 7, VarnokOverlay::warningIcon, { 97, 307, 132, 51 }, false, Hue::red }, // ignored while shown, too
        { VarnokAlertComponent::okAndCancel,
          static_cast<VarnokOverlay::AlertIcon> (2),
          { 16, 307, 132, 51 },
          true,
          Hue::yellow }, // any other icon: the warning
    };
    // The message is set once before the loop and checked after it, so repeated showAlert calls
    // must keep it.
    alert.setMessage ("Something to say");
    for (const auto& s : steps)
    {
        alert.showAlert (s.mode, s.icon);
        EXPECT_TRUE (alert.isVisible() && alert.isCurrentlyModal()) << s.mode;
        EXPECT_EQ (ok->getBounds(), s.okBounds) << s.mode;
        EXPECT_EQ (cancel->isVisible(), s.cancelShown) << s.mode;
        if (s.cancelShown)
        {
            EXPECT_EQ (cancel->getBounds(), juce::Rectangle<int> (179, 307, 132, 51));
        }
        EXPECT_EQ (iconHueOf (alert), s.hue) << s.mode << " " << s.icon;
        EXPECT_EQ (numModal(), 1) << "showing again does not stack";
    }
    EXPECT_EQ (title->getText(), "Something to say");
    EXPECT_TRUE (title->isVisible());

    // The click is delivered through the message loop, and hiding releases the modal state.
    click (alert, "CANCEL");
    EXPECT_FALSE (alert.isVisible());
    EXPECT_EQ (numModal(), 0);
}

TEST (Overlays, ReturnAndEscapeClickTheButtons)
{
    Window window;
    VarnokAlertComponent alert ("alert_");
    window.addChildComponent (alert);

    struct Case
    {
        int mode, key;
    };
    // Both keys close the alert in both modes, including Escape when only OK is shown.
    for (const auto& c : { Case { VarnokAlertComponent::okAlone, juce::KeyPress::returnKey },
                           Case { VarnokAlertComponent::okAlone, juce::KeyPress::escapeKey },
                           Case { VarnokAlertComponent::okAndCancel, juce::KeyPress::returnKey },
                           Case { VarnokAlertComponent::okAndCancel, juce::KeyPress::escapeKey } })
    {
        alert.showAlert (c.mode, VarnokOverlay::warningIcon);
        press (alert, c.key);
        EXPECT_FALSE (alert.isVisible()) << c.mode << " " << c.key;
        EXPECT_EQ (numModal(), 0);
    }
    // A key the alert does not handle returns false, so it stays free for other components.
    EXPECT_FALSE (alert.keyPressed (juce::KeyPress ('a')));
}

// An overlay with setReturnsModalToParent hands its parent's modal state back on hiding; one
// without it stacks above the parent. isCurrentlyModal(false) asks about any modal level, not only
// the topmost.
TEST (Overlays, ModalStatePassesDownNestedOverlaysAndBack)
{
    Window window;
    VarnokAlertComponent outer ("outer");
    window.addChildComponent (outer);
    VarnokAlertComponent inner ("inner");
    inner.setReturnsModalToParent (true);
    outer.addChildComponent (inner);
    VarnokAlertComponent keeper ("keeper");
    outer.addChildComponent (keeper);

    outer.showAlert (VarnokAlertComponent::okAndCancel, VarnokOverlay::warningIcon);
    EXPECT_TRUE (outer.isCurrentlyModal());

    inner.showAlert (VarnokAlertComponent::okAlone, VarnokOverlay::errorIcon);
    EXPECT_TRUE (inner.isCurrentlyModal());
    EXPECT_FALSE (outer.isCurrentlyModal (false)) << "the parent gave its modal state away";
    inner.hideAlert();
    EXPECT_TRUE (outer.isCurrentlyModal()) << "and takes it back";
    EXPECT_FALSE (inner.isVisible());

    keeper.showAlert (VarnokAlertComponent::okAlone, VarnokOverlay::warningIcon);
    EXPECT_TRUE (keeper.isCurrentlyModal());
    EXPECT_TRUE (outer.isCurrentlyModal (false)) << "without the flag the parent stays modal beneath";
    keeper.hideAlert();
    EXPECT_TRUE (outer.isCurrentlyModal());

    outer.hideAlert();
    EXPECT_EQ (numModal(), 0);

    // Hiding an overlay already hidden, or one whose parent was not modal when it showed, must not
    // make the parent modal.
    inner.hideAlert();
    EXPECT_EQ (numModal(), 0) << "dismissing what is not shown hands nothing back";
    inner.showAlert (VarnokAlertComponent::okAlone, VarnokOverlay::warningIcon);
    inner.hideAlert();
    EXPECT_EQ (numModal(), 0) << "a parent that was not modal is not made modal";
}

TEST (Overlays, OverwriteWritesOnlyWhenConfirmedAndSaysWhenItCannot)
{
    CleanPresetFolder presets;
    TempFolder outside;
    // The old file sits inside the preset folder, in a subfolder; the far one lies outside it.
    const auto old = presets.file ("Sub/Old.szrp", "old");
    const auto far = outside.file ("Far.szrp", "far");

    // reader is a separate processor, so the written file is checked by loading it rather than
    // from the writing processor's own state.
    StroviaZR4172AudioProcessor processor, reader;
    processor.setCurrentPresetPath ("Init.szrp");
    processor.setParameterAndNotifyHost (index (ParameterIndex::depth), 0.3f);
    VarnokPresetMenu menu ("presetMenu_");
    menu.setRootFolder (presets.root.getFullPathName());

    Window window;
    VarnokOverwriteComponent overwrite ("overwritePresetComponent_", &processor, &menu);
    window.addChildComponent (overwrite);
    // Sets the target and its message, then shows the confirmation with OK, Cancel and the warning
    // icon.
    auto ask = [&] (const juce::File& file)
    {
        overwrite.setFileToOverwrite (file.getFullPathName());
        overwrite.setMessage (messages::overwritePreset (file.getFileName()));
        overwrite.showAlert (VarnokAlertComponent::okAndCancel, VarnokOverlay::warningIcon);
    };

    ask (old);
    // Escape cancels: neither the file nor the current preset path changes.
    press (overwrite, juce::KeyPress::escapeKey);
    EXPECT_FALSE (overwrite.isVisible());
    EXPECT_EQ (old.loadFileAsString(), "old");
    EXPECT_EQ (processor.getCurrentPresetPath(), "Init.szrp");

    // A target outside the preset folder: OK writes nothing, and the same overlay switches to OK
    // alone with the error icon and the outside-the-folder message.
    ask (far);
    click (overwrite, "OK");
    EXPECT_TRUE (overwrite.isVisible() && overwrite.isCurrentlyModal()) << "the failure is shown in its place";
    EXPECT_EQ (overwrite.getMessage(), messages::presetOutsidePresetFolder);
    EXPECT_EQ (overwrite.getButtonMode(), VarnokAlertComponent::okAlone);
    EXPECT_EQ (iconHueOf (overwrite), Hue::red);
    EXPECT_EQ (far.loadFileAsString(), "far");
    EXPECT_EQ (processor.getCurrentPresetPath(), "Init.szrp");
    press (overwrite, juce::KeyPress::returnKey);
    EXPECT_FALSE (overwrite.isVisible());

    // Confirmed: the file takes the processor's depth of 0.3, the current path becomes relative to
    // the preset root, and the menu shows the name without its extension.
    ask (old);
    press (overwrite, juce::KeyPress::returnKey);
    EXPECT_FALSE (overwrite.isVisible());
    EXPECT_EQ (numModal(), 0);
    EXPECT_EQ (reader.loadPresetFile (old), PatchLoadResult::loaded);
    EXPECT_EQ (reader.getParameter (index (ParameterIndex::depth)), 0.3f);
    EXPECT_EQ (processor.getCurrentPresetPath(), "Sub/Old.szrp");
    EXPECT_EQ (menu.getText(), "Old");

    // With no processor, OK closes the overlay and no file is created.
    VarnokOverwriteComponent unwired ("overwritePresetComponent_", nullptr, &menu);
    window.addChildComponent (unwired);
    unwired.setFileToOverwrite (presets.root.getChildFile ("Unwired.szrp").getFullPathName());
    unwired.showAlert (VarnokAlertComponent::okAndCancel, VarnokOverlay::warningIcon);
    click (unwired, "OK");
    EXPECT_FALSE (unwired.isVisible());
    EXPECT_FALSE (presets.root.getChildFile ("Unwired.szrp").exists());
}

namespace
{
/** The new-folder overlay over a file browser showing the preset folder. */
struct NewFolderFixture
{
    // The preset root holds one folder and one preset, which the refusal cases clash with; the
    // overlay may only write inside the preset root.
    NewFolderFixture()
    {
        presets.root.getChildFile ("Existing").createDirectory();
        presets.file ("Taken.szrp");
        browser.refresh();
        browser.setBounds (12, 59, 300, 275);
        window.addAndMakeVisible (browser);
        newFolder.setWritableTree (presets.root);
        window.addChildComponent (newFolder);
    }

    /** Types a name and presses Return in the name box. */
    void enter (const juce::String& name)
    {
        // setText notifies listeners, but OK is enabled only later, so the test pumps until it is
        // enabled before pressing Return; an empty name never enables it, so there is nothing to
        // wait for.
        box->setText (name, true);
        if (name.isNotEmpty())
        {
            ASSERT_TRUE (pumpUntil ([this] { return ok->isEnabled(); }));
        }
        box->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // Delivered twice, so that a message posted while the first batch runs is delivered too.
        deliverPostedMessages();
        deliverPostedMessages();
    }

    CleanPresetFolder presets;
    // Members are built in declaration order: presets before the browser, which opens at its root,
    // and the filter before the browser, which points to it.
    juce::WildcardFileFilter filter { "*.szrp", {}, {} };
    juce::FileBrowserComponent browser { juce::FileBrowserComponent::saveMode
                                             | juce::FileBrowserComponent::canSelectFiles,
                                         presets.root, &filter, nullptr };
    Window window;
    VarnokNewFolderComponent newFolder { "newFolderComponent_", &browser, messages::newFolderPrompt };
    // Declared after newFolder, so these lookups run once the overlay and its children exist.
    juce::TextEditor* box = findChild<juce::TextEditor> (newFolder, "textEditor_");
    juce::Button* ok = findChild<juce::Button> (newFolder, "OK");
    VarnokAlertComponent* alert = findChild<VarnokAlertComponent> (newFolder, "alertComponent_");
};
} // namespace

TEST (Overlays, NewFolderRefusesWhatItCannotCreate)
{
    NewFolderFixture f;
    ASSERT_TRUE (f.box != nullptr && f.ok != nullptr && f.alert != nullptr);
    EXPECT_EQ (findChild<juce::Label> (f.newFolder, "titleText_")->getText(),
               "Please enter the name of the new folder:");

    TempFolder outside;
    juce::FileBrowserComponent browserOutside (juce::FileBrowserComponent::saveMode
                                                   | juce::FileBrowserComponent::canSelectFiles,
                                               outside.root, &f.filter, nullptr);
    // An overlay whose browser shows a folder outside the tree it may write to.
    VarnokNewFolderComponent newFolderOutside ("newFolderComponent_", &browserOutside, messages::newFolderPrompt);
    newFolderOutside.setWritableTree (f.presets.root);
    f.window.addChildComponent (newFolderOutside);

    // 100 euro signs of 3 UTF-8 bytes each, above the 255-byte limit for one name that common
    // Linux file systems keep, so creating the folder fails.
    const juce::String tooLong =
        juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe2\x82\xac"), 100); // 300 bytes
    struct Case
    {
        VarnokNewFolderComponent* overlay;
        juce::String typed;
        juce::String message;
    };
    // Blank names and names of only dots and slashes are refused; the name of an existing folder,
    // or even of an existing file, is reported as taken; the long name fails to create; and any
    // name is refused where the browser is outside the writable tree.
    const Case cases[] = {
        { &f.newFolder, "   ", messages::folderNameRefused },
        { &f.newFolder, " ..\\/. ", messages::folderNameRefused },
        { &f.newFolder, "Existing", "The folder name already exist! Try different name." },
        { &f.newFolder, "Taken.szrp", "The folder name already exist! Try different name." },
        { &f.newFolder, tooLong, "Couldn't create the folder! Try different name." },
        { &newFolderOutside, "Fine", messages::folderOutsidePresetFolder },
    };
    for (const auto& c : cases)
    {
        auto* box = findChild<juce::TextEditor> (*c.overlay, "textEditor_");
        auto* alert = findChild<VarnokAlertComponent> (*c.overlay, "alertComponent_");
        auto* ok = findChild<juce::Button> (*c.overlay, "OK");
        c.overlay->showNewFolder();
        box->setText (c.typed, true);
        // Every typed name here is non-empty, so OK becomes enabled and Return acts on it.
        ASSERT_TRUE (pumpUntil ([&] { return ok->isEnabled(); }));
        c.overlay->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (pumpUntil ([&] { return alert->isVisible(); })) << c.typed;
        EXPECT_EQ (alert->getMessage(), c.message) << c.typed;
        EXPECT_TRUE (alert->isCurrentlyModal());
        // While its alert shows, the overlay holds no modal state at any level.
        EXPECT_FALSE (c.overlay->isCurrentlyModal (false));

        // Dismissing the alert gives the modal state back to the overlay, and the typed text is
        // kept.
        press (*alert, juce::KeyPress::returnKey);
        EXPECT_TRUE (c.overlay->isVisible() && c.overlay->isCurrentlyModal())
            << "dismissing the message returns to the overlay";
        EXPECT_EQ (box->getText(), c.typed) << "which keeps the typed name";
        c.overlay->hideNewFolder();
    }
    // No case created anything: the outside folder is empty and the preset root holds only the
    // fixture's two entries.
    EXPECT_EQ (outside.root.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (f.presets.root.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);

    f.newFolder.showNewFolder();
    // With an empty name OK stays disabled, so Return neither creates a folder nor shows the
    // alert.
    f.enter ("");
    EXPECT_TRUE (f.newFolder.isVisible()) << "an empty name does nothing";
    EXPECT_FALSE (f.alert->isVisible());
    f.newFolder.hideNewFolder();
    EXPECT_EQ (numModal(), 0);
}

TEST (Overlays, NewFolderCreatesTheFolderWhereTheBrowserIs)
{
    NewFolderFixture f;
    const auto shown = f.browser.getRoot();
    EXPECT_EQ (listedNames (f.browser, 2), juce::StringArray ("Existing", "Taken.szrp"));

    f.newFolder.showNewFolder();
    EXPECT_TRUE (f.newFolder.isCurrentlyModal());
    EXPECT_FALSE (f.ok->isEnabled()) << "nothing typed yet";
    // A disabled OK is drawn at half opacity.
    EXPECT_NEAR (f.ok->getAlpha(), 0.5f, 0.01f);

    f.box->setText ("x", true);
    ASSERT_TRUE (pumpUntil ([&] { return f.ok->isEnabled(); })) << "typing enables OK within 200 ms";
    EXPECT_EQ (f.ok->getAlpha(), 1.0f);
    f.box->setText ({}, true);
    ASSERT_TRUE (pumpUntil ([&] { return ! f.ok->isEnabled(); })) << "emptying disables it again";

    f.box->setText ("x", true);
    // Escape in the name box closes the overlay without creating the folder.
    f.box->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return ! f.newFolder.isVisible(); })) << "Escape in the name box cancels";
    EXPECT_FALSE (f.presets.root.getChildFile ("x").exists());

    f.newFolder.showNewFolder();
    EXPECT_TRUE (f.box->isEmpty()) << "each showing starts with an empty name";
    // The leading and trailing spaces are trimmed, while the comma and "#" are kept.
    f.enter ("  Made, #2 ");
    ASSERT_TRUE (pumpUntil ([&] { return ! f.newFolder.isVisible(); })) << "Return acts as OK";
    const auto made = shown.getChildFile ("Made, #2");
    EXPECT_TRUE (made.isDirectory()) << "named as typed";
    // After creating the folder, the browser shows its contents.
    EXPECT_EQ (f.browser.getRoot(), made) << "the browser enters the new folder";
    // Two directories now, Existing and the new one; Taken.szrp is a file and is not counted.
    EXPECT_EQ (f.presets.root.getNumberOfChildFiles (juce::File::findDirectories), 2);
    EXPECT_EQ (numModal(), 0);
}
