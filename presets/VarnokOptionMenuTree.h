// Strovia ZR4172 — a label that drops a folder tree down as a menu.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "presets/PresetTree.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zr4172
{

/** A label showing the name (without extension) of the current file of a folder tree.

    A click rescans the tree and drops it down as a pop-up menu: every sub-folder a sub-menu
    (greyed when it holds nothing), every matching file an item titled with its file name,
    the current file ticked. The menu is shown asynchronously and answers the keyboard as the framework's
    menus do. A pick makes that file current; when it is another file than the one picked
    last, the label's listeners are told at once, while the label still shows the old name,
    and the new name follows without a further notification; picking the last pick again
    only restores its name, notifying only when the shown text changes. Stepping, selecting
    by id and setCurrentPath never notify.

    Paths: the current path is kept relative to the root folder ('/' between folders on
    this system) or absolute when the file lies outside it; both separators are accepted.
    Items are ordered and numbered as PresetTree lists them; stepping runs through that
    order as it stood at the last rescan, wrapping at both ends. Message thread only. */
class VarnokOptionMenuTree : public juce::Label
{
public:
    explicit VarnokOptionMenuTree (const juce::String& name);
    ~VarnokOptionMenuTree() override;

    /** The listed folder, a full path (either separator). No rescan. */
    void setRootFolder (const juce::String& fullPath);
    juce::File getRootFolder() const { return rootFolder; }
    /** One or more wildcards separated by ';'. */
    void setFilePattern (const juce::String& pattern);
    void setIncludeSubFolders (bool shouldInclude);

    /** Makes a path (relative to the root or absolute) current, rescans and shows its name;
        a path that matches no listed file keeps the current item id and shows the base name. */
    void setCurrentPath (const juce::String& path);
    juce::String getCurrentPath() const { return currentPath; }
    int getCurrentItemId() const noexcept { return currentItemId; }

    /** Makes an item of the last rescan current and shows its name; other ids do nothing. */
    void selectItem (int itemId);
    void selectNextItem();
    void selectPreviousItem();

    /** Puts back the path, the shown name and its marker as they were before the last pick
        or step, for a choice the listener could not use; the position that stepping moves
        from stays on the item tried, so the next step goes past it. A pick being told to
        its listeners shows nothing further. */
    void takeBackChoice();

    /** Full path and name of the item with the 0-based index; empty outside the list. */
    juce::String getItemPath (int index) const;
    juce::String getItemName (int index) const;
    /** The number of items of the last rescan plus one. */
    int getNextItemId() const noexcept { return tree.getNumItems() + 1; }

    /** Rescans the tree; true when an item matches the current path. */
    bool refreshMenu();
    /** The pop-up of the last rescan; empty when the root holds nothing to list. */
    juce::PopupMenu createMenu() const;
    /** Rescans and drops the menu down under the label; a pick arrives asynchronously. */
    void showMenu();
    bool isMenuShown() const noexcept { return menuShown; }

    void mouseDown (const juce::MouseEvent&) override;

protected:
    /** Called after a name from the list went on the label (pick, selectItem, a found path). */
    virtual void listedNameShown() {}
    /** Called after setCurrentPath showed the base name of a path that matches no item. */
    virtual void unlistedNameShown() {}

    /** What a subclass adds to the shown name (a marker), kept and put back with it. */
    virtual bool isNameMarked() const { return false; }
    virtual void setNameMarked (bool) {}

    /** A path as this menu reads it: relative to the root or absolute. */
    juce::File resolve (const juce::String& path) const;
    /** The path the menu keeps for a file: relative to the root when inside it. */
    juce::String relativePathOf (const juce::File& file) const;

private:
    /** What the label showed before a pick or a step. */
    struct Shown
    {
        juce::String path, text, lastChosenPath;
        bool marked = false;
    };

    void rememberShown();
    void menuItemChosen (int itemId);
    juce::PopupMenu createMenuFor (int folderIndex) const;

    PresetTree tree;
    juce::File rootFolder;
    juce::String filePattern { "*" };
    bool includeSubFolders = true;
    juce::String currentPath;
    juce::String lastChosenPath;
    int currentItemId = 0;
    int tickedItemId = 0;
    bool menuShown = false;
    Shown beforeChoice;
    bool choiceTakenBack = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokOptionMenuTree)
};

} // namespace zr4172
