// Strovia ZR4172 — the preset drop-down: menu, picks, stepping, the marker and the three
// preset file operations.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PresetTestSupport.h"
#include "presets/PresetMessages.h"
#include "presets/VarnokPresetMenu.h"

#include <gtest/gtest.h>

using namespace zr4172;
using namespace zr4172::test;

namespace
{
/** What the label's listeners saw: the shown text and the current path at each call. */
struct Recorder : juce::Label::Listener
{
    // The referenced menu must outlive the recorder, because the destructor unregisters from it;
    // declaring the recorder after the menu gives that order.
    explicit Recorder (VarnokOptionMenuTree& m) : menu (m) { menu.addListener (this); }
    ~Recorder() override { menu.removeListener (this); }

    // The text and the path are taken together at each call, so a test can tell whether listeners
    // ran before the shown name changed (old text with the new path) or after it.
    void labelTextChanged (juce::Label* label) override
    {
        texts.add (label->getText());
        paths.add (menu.getCurrentPath());
    }

    VarnokOptionMenuTree& menu;
    juce::StringArray texts, paths;
};

/** Opens the drop-down as a click does and walks it with keys, as a user may: the open menu
    is the modal component and takes the keys. Returns when the menu has closed. */
void chooseWithKeys (VarnokOptionMenuTree& menu, std::initializer_list<int> keys)
{
    // Each ASSERT in this void helper returns from the helper only, so the calling test goes on
    // after a failure here.
    menu.showMenu();
    ASSERT_TRUE (menu.isMenuShown());
    for (const int key : keys)
    {
        // The modal component is fetched again for every key rather than once, so each key goes to
        // whatever window is modal at that moment.
        auto* window = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE (window, nullptr);

        window->keyPressed (juce::KeyPress (key));
    }
    // Enter and Escape close the menu through the message loop, so messages are pumped until it
    // reports closed; the assertion fails if that never happens in time.
    ASSERT_TRUE (pumpUntil ([&] { return ! menu.isMenuShown(); }));
}

const int down = juce::KeyPress::downKey;
const int right = juce::KeyPress::rightKey;
const int enter = juce::KeyPress::returnKey;
const int escape = juce::KeyPress::escapeKey;

// A flat copy of one entry of a built menu, so tests can compare plain values instead of walking
// the framework's item objects.
struct MenuItemSeen
{
    juce::String text;
    int id;
    bool enabled, ticked, isSubMenu;
};

// Only the top level is read; a sub-menu shows up as one entry with isSubMenu set, and its items
// need a separate call on that sub-menu.
std::vector<MenuItemSeen> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuItemSeen> seen;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        seen.push_back ({ item.text, item.itemID, item.isEnabled, item.isTicked, item.subMenu != nullptr });
    }
    return seen;
}

/** The example tree: A and B in the root, C in the sub-folder S, and an empty folder. */
struct ExampleTree : TempFolder
{
    // Sub-folder items are numbered first, so the ids come out as C = 1, A = 2, B = 3; the empty
    // folder gets a menu entry but no id.
    ExampleTree()
    {
        file ("A.szrp");
        file ("B.szrp");
        file ("S/C.szrp");
        folder ("Empty");
        menu.setRootFolder (root.getFullPathName());
        menu.setFilePattern ("*.szrp");
    }

    VarnokPresetMenu menu { "presetMenu_" };
};

/** A focused window on the screen holding the menu, as the plug-in window holds it: the
    framework's menus close at once when none of the process's windows has the focus. */
struct FocusedWindow : juce::Component
{
    // pumpUntil keeps calling toFront until the process is in the foreground; its result is not
    // checked here, so tests that need the focus assert isForegroundProcess themselves.
    explicit FocusedWindow (juce::Component& content)
    {
        setBounds (100, 100, 325, 454);
        content.setBounds (67, 3, 192, 26);
        addAndMakeVisible (content);
        addToDesktop (0);
        setVisible (true);
        pumpUntil (
            [this]
            {
                toFront (true);
                return juce::Process::isForegroundProcess();
            });
    }

    // The window is taken off the desktop when it is destroyed, so a window going out of scope
    // also closes its native peer.
    ~FocusedWindow() override { removeFromDesktop(); }
};
} // namespace

TEST (PresetMenu, DropDownShowsFoldersAboveFilesWithTheCurrentOneTicked)
{
    ExampleTree t;
    t.menu.setCurrentPath ("A.szrp");
    EXPECT_EQ (t.menu.getText(), "A");
    // A is id 2 because the one item in S, C, takes id 1.
    EXPECT_EQ (t.menu.getCurrentItemId(), 2);

    const auto menu = t.menu.createMenu();
    const auto root = itemsOf (menu);
    ASSERT_EQ (root.size(), 4u);
    // Folders come before files in the menu, and a folder with no presets is listed but disabled.
    EXPECT_TRUE (root[0].isSubMenu && root[0].text == "Empty" && ! root[0].enabled) << "an empty folder is greyed";
    EXPECT_TRUE (root[1].isSubMenu && root[1].text == "S" && root[1].enabled);
    EXPECT_TRUE (root[2].text == "A.szrp" && root[2].id == 2 && root[2].ticked);
    EXPECT_TRUE (root[3].text == "B.szrp" && root[3].id == 3 && ! root[3].ticked);

    // Two steps of the iterator reach the second root entry, the folder S.
    juce::PopupMenu::MenuItemIterator it (menu);
    it.next();
    it.next();
    const auto sub = itemsOf (*it.getItem().subMenu);
    ASSERT_EQ (sub.size(), 1u);
    EXPECT_TRUE (sub[0].text == "C.szrp" && sub[0].id == 1 && ! sub[0].ticked);

    // These lookups take a zero-based index, one less than the item id: index 0 is id 1 (S/C.szrp)
    // and index 2 is id 3 (B); index 3 is past the three items and gives an empty name.
    // getNextItemId is the item count plus one, 4.
    EXPECT_EQ (t.menu.getItemPath (0), t.root.getChildFile ("S/C.szrp").getFullPathName());
    EXPECT_EQ (t.menu.getItemName (2), "B");
    EXPECT_EQ (t.menu.getItemName (3), "");
    EXPECT_EQ (t.menu.getNextItemId(), 4);
}

TEST (PresetMenu, SteppingRunsThroughTheTreeWithoutNotifying)
{
    ExampleTree t;
    Recorder recorder (t.menu);
    // refreshMenu lists the tree before any step, and there is no current path yet, so the current
    // id starts at 0.
    t.menu.refreshMenu();

    t.menu.selectNextItem();
    EXPECT_EQ (t.menu.getCurrentItemId(), 1) << "no current item: next gives the first";
    EXPECT_EQ (t.menu.getCurrentPath(), "S/C.szrp");
    EXPECT_EQ (t.menu.getText(), "C");

    t.menu.selectPreviousItem();
    EXPECT_EQ (t.menu.getCurrentItemId(), 3) << "previous from the first wraps to the last";
    EXPECT_EQ (t.menu.getCurrentPath(), "B.szrp");
    t.menu.selectNextItem();
    EXPECT_EQ (t.menu.getCurrentItemId(), 1) << "next from the last wraps to the first";

    ExampleTree fresh;
    fresh.menu.refreshMenu();
    fresh.menu.selectPreviousItem();
    EXPECT_EQ (fresh.menu.getCurrentItemId(), 3) << "no current item: previous gives the last";

    // The current item is id 1 here, so the next step gives id 2, A, and showing a listed name
    // drops the marker; the recorder staying empty shows that no step notified any listener.
    t.menu.markModified();
    t.menu.selectNextItem();
    EXPECT_EQ (t.menu.getText(), "A") << "a name from the list clears the marker";
    EXPECT_FALSE (t.menu.isModified());
    EXPECT_TRUE (recorder.texts.isEmpty());

    // With no items, both steps leave the id at 0 and keep the stored path even though its file
    // does not exist.
    TempFolder empty;
    VarnokPresetMenu nothing ("presetMenu_");
    nothing.setRootFolder (empty.root.getFullPathName());
    nothing.setCurrentPath ("Gone.szrp");
    nothing.selectNextItem();
    nothing.selectPreviousItem();
    EXPECT_EQ (nothing.getCurrentItemId(), 0);
    EXPECT_EQ (nothing.getCurrentPath(), "Gone.szrp");
    EXPECT_EQ (nothing.createMenu().getNumItems(), 0);
    nothing.showMenu();
    EXPECT_FALSE (nothing.isMenuShown()) << "an empty tree shows no menu";
}

TEST (PresetMenu, PicksNotifyFirstWhenAnotherFileIsChosen)
{
    ExampleTree t;
    // The extra S/B.szrp renumbers the items: S/B = 1, S/C = 2, A = 3, B = 4.
    t.file ("S/B.szrp");
    t.menu.setCurrentPath ("A.szrp");
    Recorder recorder (t.menu);
    FocusedWindow window (t.menu);
    ASSERT_TRUE (juce::Process::isForegroundProcess());
    // Root menu: Empty (greyed, skipped by the keys), S, A.szrp, B.szrp; S holds B.szrp and C.szrp.

    chooseWithKeys (t.menu, { down, down, down, enter });
    // The first down key lands on S, because the greyed Empty entry is skipped; the second lands
    // on A and the third on B. The listener saw the old text "A" while the path was already
    // B.szrp.
    EXPECT_EQ (recorder.texts, juce::StringArray ("A")) << "listeners run while the old name still shows";
    EXPECT_EQ (recorder.paths, juce::StringArray ("B.szrp"));
    EXPECT_EQ (t.menu.getText(), "B");
    EXPECT_EQ (t.menu.getCurrentItemId(), 4);

    chooseWithKeys (t.menu, { down, down, down, enter });
    EXPECT_EQ (recorder.texts.size(), 1) << "the same unchanged file again notifies nobody";

    t.menu.markModified();
    EXPECT_EQ (t.menu.getText(), "B*");
    chooseWithKeys (t.menu, { down, down, down, enter });
    EXPECT_EQ (recorder.texts.size(), 2) << "the marked name is restored, which notifies";
    EXPECT_EQ (t.menu.getText(), "B");
    EXPECT_FALSE (t.menu.isModified());

    // Down highlights S and right opens it with its first item, S/B.szrp, which Enter picks; that
    // is a different path with the same shown name, so it notifies.
    chooseWithKeys (t.menu, { down, right, enter });
    EXPECT_EQ (recorder.paths.size(), 3) << "a file of the same name in another folder notifies";
    EXPECT_EQ (recorder.paths[2], "S/B.szrp");
    EXPECT_EQ (t.menu.getText(), "B");

    chooseWithKeys (t.menu, { down, escape });
    EXPECT_EQ (recorder.paths.size(), 3) << "a dismissed menu changes nothing";
    EXPECT_EQ (t.menu.getCurrentPath(), "S/B.szrp");
}

TEST (PresetMenu, AChoiceTakenBackShowsWhatWasShownBefore)
{
    // The window takes back a pick or a step whose file did not load: path, name and marker
    // as before, and the next step goes on past the file that was tried.
    ExampleTree t;
    t.menu.setCurrentPath ("A.szrp");
    // This listener takes the choice back while the notification is still running, which is the
    // case the window relies on when a file fails to load.
    struct TakesBack : juce::Label::Listener
    {
        void labelTextChanged (juce::Label* label) override
        {
            // The listener is registered only on the menu itself, so the label it receives is that
            // menu.
            static_cast<VarnokPresetMenu*> (label)->takeBackChoice();
        }
    } takesBack;
    FocusedWindow window (t.menu);
    ASSERT_TRUE (juce::Process::isForegroundProcess());

    // The same checks run once without and once with the marker, to show that taking a choice back
    // restores the marker state exactly.
    for (const bool marked : { false, true })
    {
        if (marked)
            t.menu.markModified();
        const juce::String shown = marked ? "A*" : "A";

        t.menu.addListener (&takesBack);
        chooseWithKeys (t.menu, { down, down, down, enter }); // B
        t.menu.removeListener (&takesBack);
        EXPECT_EQ (t.menu.getText(), shown);
        EXPECT_EQ (t.menu.getCurrentPath(), "A.szrp");
        EXPECT_EQ (t.menu.isModified(), marked);
        t.menu.markModified();
        EXPECT_EQ (t.menu.getText(), "A*") << "one marker, never two";

        // Taking back a step follows the same rule as a pick, but the current id stays on the file
        // that was tried (B, id 3). The next step therefore wraps from 3 to 1, which is S/C.szrp,
        // rather than going to B again.
        t.menu.setCurrentPath ("A.szrp");
        t.menu.selectNextItem(); // B
        t.menu.takeBackChoice();
        EXPECT_EQ (t.menu.getText(), "A");
        EXPECT_EQ (t.menu.getCurrentPath(), "A.szrp");
        t.menu.selectNextItem();
        EXPECT_EQ (t.menu.getCurrentPath(), "S/C.szrp") << "past the file tried";
        t.menu.setCurrentPath ("A.szrp");
    }
}

TEST (PresetMenu, MarkerAndPathsShownForFoundAndMissingFiles)
{
    ExampleTree t;
    t.menu.setCurrentPath ("A.szrp");
    // Marking twice still shows one marker.
    t.menu.markModified();
    t.menu.markModified();
    EXPECT_EQ (t.menu.getText(), "A*");

    // Both separators name the same item, and the stored path is given back with forward slashes;
    // setting a path that is found clears an earlier marker.
    for (const auto* path : { "S\\C.szrp", "S/C.szrp" })
    {
        t.menu.setCurrentPath (path);
        EXPECT_EQ (t.menu.getCurrentItemId(), 1) << path;
        EXPECT_EQ (t.menu.getCurrentPath(), "S/C.szrp") << path;
        EXPECT_EQ (t.menu.getText(), "C") << path;
        EXPECT_FALSE (t.menu.isModified());
    }

    t.menu.setCurrentPath (t.root.getChildFile ("B.szrp").getFullPathName());
    EXPECT_EQ (t.menu.getCurrentItemId(), 3) << "an absolute path inside the root finds its item";

    // A file that is not in the tree is shown with the marker at once, and the current id stays at
    // 3, the last item found; marking it again adds no second marker.
    t.menu.setCurrentPath ("S\\Gone.szrp");
    EXPECT_EQ (t.menu.getText(), "Gone*");
    EXPECT_TRUE (t.menu.isModified());
    EXPECT_EQ (t.menu.getCurrentItemId(), 3) << "a missing file keeps the last item";
    t.menu.markModified();
    EXPECT_EQ (t.menu.getText(), "Gone*");

    t.menu.setCurrentPath ("/elsewhere/Far Away.szrp");
    EXPECT_EQ (t.menu.getText(), "Far Away*");
}

TEST (PresetMenu, AbsoluteAndRelativePathsReadTheSameFile)
{
    CleanPresetFolder presets;
    StroviaZR4172AudioProcessor writer, reader;
    writer.setParameterAndNotifyHost (index (ParameterIndex::depth), 0.25f);
    const auto file = writePreset (writer, presets.root.getChildFile ("Sub/Slow.szrp"));
    presets.file ("Sub/Broken.szrp", "<varnokPatch");

    VarnokPresetMenu menu ("presetMenu_");
    menu.setRootFolder (presets.root.getFullPathName());

    for (const auto& path : { juce::String ("Sub/Slow.szrp"), juce::String ("Sub\\Slow.szrp"), file.getFullPathName() })
    {
        // The depth is set away from the saved 0.25 before each load, so reading 0.25 afterwards
        // shows that this load set it.
        reader.setParameterAndNotifyHost (index (ParameterIndex::depth), 0.75f);
        EXPECT_EQ (menu.loadPresetFile (&reader, path), PatchLoadResult::loaded) << path;
        EXPECT_EQ (reader.getParameter (index (ParameterIndex::depth)), 0.25f) << path;
    }

    reader.setParameterAndNotifyHost (index (ParameterIndex::depth), 0.75f);
    // A missing file, an unreadable patch, a folder and a null processor all give notAPatch; the
    // depth still being 0.75 afterwards shows that none of them changed a parameter.
    EXPECT_EQ (menu.loadPresetFile (&reader, "Sub/Missing.szrp"), PatchLoadResult::notAPatch);
    EXPECT_EQ (menu.loadPresetFile (&reader, "Sub/Broken.szrp"), PatchLoadResult::notAPatch);
    EXPECT_EQ (menu.loadPresetFile (&reader, "Sub"), PatchLoadResult::notAPatch) << "a folder is not a preset";
    EXPECT_EQ (menu.loadPresetFile (nullptr, "Sub/Slow.szrp"), PatchLoadResult::notAPatch);
    EXPECT_EQ (reader.getParameter (index (ParameterIndex::depth)), 0.75f);
    EXPECT_EQ (menu.getCurrentPath(), "") << "loading leaves the current path alone";
}

TEST (PresetMenu, ComparingMarksOnlyADifferingFile)
{
    CleanPresetFolder presets;
    StroviaZR4172AudioProcessor processor;
    writePreset (processor, presets.root.getChildFile ("Same.szrp"));
    presets.file ("Broken.szrp", "not a preset");
    // This is a full state of this processor with only the product identifier replaced, so it is a
    // well-formed patch of another product.
    presets.file (
        "Other.szrp",
        processor.createStateXml (true)->toString().replace ("com.varnok.strovia.zr4172", "com.other.product"));

    VarnokPresetMenu menu ("presetMenu_");
    menu.setRootFolder (presets.root.getFullPathName());

    struct Case
    {
        const char* path;
        bool changeFirst;
        bool marked;
    };
    const Case cases[] = {
        { "Same.szrp", false, false },
        { "Same.szrp", true, true },
        // A file that is no preset of this product matches no settings: loading it changed
        // nothing, so the sound is not that file's.
        { "Broken.szrp", false, true },
        { "Other.szrp", false, true },
        { "Missing.szrp", true, true }, // marked already by setCurrentPath, and left so
    };
    for (const auto& c : cases)
    {
        // A changeFirst case sets mix to 0.9 after the file was written, so the live settings
        // differ from the file; otherwise mix is 0.5.
        processor.setParameterAndNotifyHost (index (ParameterIndex::mix), c.changeFirst ? 0.9f : 0.5f);
        // For a file that is found, setCurrentPath clears the marker, so in those cases any marker
        // comes from the comparison; the last check confirms that a marker is never doubled.
        menu.setCurrentPath (c.path);
        menu.checkPresetModified (&processor);
        EXPECT_EQ (menu.isModified(), c.marked) << c.path;
        EXPECT_EQ (menu.getText().endsWith ("*"), c.marked) << c.path;
        EXPECT_FALSE (menu.getText().endsWith ("**")) << c.path;
    }

    menu.setCurrentPath ("Same.szrp");
    // A null processor is not compared at all, so the cleared marker from setCurrentPath stays
    // cleared.
    menu.checkPresetModified (nullptr);
    EXPECT_FALSE (menu.isModified());
}

TEST (PresetMenu, SavingMakesTheFileCurrentByItsRelativePath)
{
    CleanPresetFolder presets;
    StroviaZR4172AudioProcessor processor, reader;
    processor.setParameterAndNotifyHost (index (ParameterIndex::feedback), 0.125f);

    VarnokPresetMenu menu ("presetMenu_");
    menu.setRootFolder (presets.root.getFullPathName());
    menu.setFilePattern ("*.szrp");
    menu.setCurrentPath ("Old.szrp");

    const auto file = presets.root.getChildFile ("New/Fresh.szrp");
    // The absolute path lies inside the root and its folder New does not exist yet; saving creates
    // it, and the file becomes current by its path below the root.
    ASSERT_TRUE (menu.savePresetFile (&processor, file.getFullPathName()).wasOk());
    EXPECT_EQ (menu.getCurrentPath(), "New/Fresh.szrp");
    EXPECT_EQ (menu.getText(), "Fresh");
    EXPECT_FALSE (menu.isModified());
    // A separate processor reads the file back, so the saved feedback value is checked from disk
    // rather than from the writer's own state.
    EXPECT_EQ (reader.loadPresetFile (file), PatchLoadResult::loaded);
    EXPECT_EQ (reader.getParameter (index (ParameterIndex::feedback)), 0.125f);

    // A relative path typed with a backslash is stored with forward slashes.
    ASSERT_TRUE (menu.savePresetFile (&processor, "New\\Second.szrp").wasOk());
    EXPECT_EQ (menu.getCurrentPath(), "New/Second.szrp");

    // The preset folder reached through a link (a documents folder that is one).
    TempFolder elsewhere;
    const auto alias = elsewhere.link ("Presets", presets.root);
    VarnokPresetMenu viaLink ("presetMenu_");
    viaLink.setRootFolder (alias.getFullPathName());
    // The root is given through the link, yet the file lands in the real folder and its current
    // path stays relative.
    ASSERT_TRUE (viaLink.savePresetFile (&processor, "Linked.szrp").wasOk());
    EXPECT_TRUE (presets.root.getChildFile ("Linked.szrp").existsAsFile());
    EXPECT_EQ (viaLink.getCurrentPath(), "Linked.szrp");
}

TEST (PresetMenu, RefusedAndFailedWritesAreSaidAndChangeNothing)
{
    CleanPresetFolder presets;
    TempFolder outside;
    StroviaZR4172AudioProcessor processor;
    presets.root.getChildFile ("Busy.szrp").createDirectory();
    presets.file ("Plain.szrp");
    presets.file ("Kept.szrp", "kept");
    // Out is a link inside the preset folder that points to a folder outside it.
    outside.root.createSymbolicLink (presets.root.getChildFile ("Out"), true);

    VarnokPresetMenu menu ("presetMenu_");
    menu.setRootFolder (presets.root.getFullPathName());
    menu.setCurrentPath ("Kept.szrp");

    struct Case
    {
        juce::String path;
        juce::String message;
        juce::File mustNotExist;
    };
    // The cases cover climbing out with "..", both plainly and inside the path, leaving through a
    // link, an absolute path elsewhere, a name taken by a folder, a file used as a folder, and an
    // extension other than the preset one. Busy has no mustNotExist because its folder does exist.
    const Case cases[] = {
        { "../Escape.szrp", messages::presetOutsidePresetFolder, presets.root.getSiblingFile ("Escape.szrp") },
        { "Sub/../../Escape.szrp", messages::presetOutsidePresetFolder, presets.root.getSiblingFile ("Escape.szrp") },
        { "Out/Stray.szrp", messages::presetOutsidePresetFolder, outside.root.getChildFile ("Stray.szrp") },
        { outside.root.getChildFile ("Far.szrp").getFullPathName(), messages::presetOutsidePresetFolder,
          outside.root.getChildFile ("Far.szrp") },
        { "Busy.szrp", messages::presetNameIsFolder, {} },
        { "Plain.szrp/Inner.szrp", messages::presetNotSaved ("Plain.szrp/Inner.szrp"),
          presets.root.getChildFile ("Plain.szrp/Inner.szrp") },
        { "Notes.txt", messages::presetNotSaved ("Notes.txt"), presets.root.getChildFile ("Notes.txt") },
    };
    for (const auto& c : cases)
    {
        const auto result = menu.savePresetFile (&processor, c.path);
        EXPECT_TRUE (result.failed()) << c.path;
        EXPECT_EQ (result.getErrorMessage(), c.message) << c.path;
        // Every refusal must leave the current path and the shown name on Kept, and write nothing
        // where the case points.
        EXPECT_FALSE (c.mustNotExist != juce::File() && c.mustNotExist.exists()) << c.path;
        EXPECT_EQ (menu.getCurrentPath(), "Kept.szrp") << c.path;
        EXPECT_EQ (menu.getText(), "Kept") << c.path;
    }
    EXPECT_TRUE (menu.savePresetFile (nullptr, "Kept.szrp").failed());
    EXPECT_EQ (presets.root.getChildFile ("Kept.szrp").loadFileAsString(), "kept");

    // As the super-user, a read-only folder can still be written, so this case is skipped there.
    if (permissionsBind())
    {
        const auto locked = presets.root.getChildFile ("Locked");
        locked.createDirectory();
        locked.setReadOnly (true);
        const auto result = menu.savePresetFile (&processor, "Locked/New.szrp");
        // Write access is given back before the checks, so the temporary folder can still be
        // removed when a check fails.
        locked.setReadOnly (false);
        EXPECT_EQ (result.getErrorMessage(), messages::presetNotSaved ("Locked/New.szrp"));
        EXPECT_FALSE (locked.getChildFile ("New.szrp").exists()) << "no empty preset is left behind";
    }
}

TEST (PresetMenu, AWindowClosedWhileTheMenuIsOpenTakesTheMenuWithIt)
{
    ExampleTree t;
    auto menu = std::make_unique<VarnokPresetMenu> ("presetMenu_");
    menu->setRootFolder (t.root.getFullPathName());
    {
        FocusedWindow window (*menu);
        menu->showMenu();
        ASSERT_TRUE (menu->isMenuShown());
        juce::Component::getCurrentlyModalComponent()->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    }
    // The menu goes after its window; once the posted messages run, no modal component may be left
    // behind.
    menu.reset();
    deliverPostedMessages();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}
