// Strovia ZR4172 — a label that drops a folder tree down as a menu.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presets/VarnokOptionMenuTree.h"

#include "platform/HostKeyboard.h"
#include "presets/PresetPaths.h"

namespace zr4172
{

// The root starts as the user's documents folder, with the pattern "*" and sub-folders included,
// until the setters change it.
VarnokOptionMenuTree::VarnokOptionMenuTree (const juce::String& name)
    : juce::Label (name), rootFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory))
{
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::textColourId, juce::Colours::white);
    setEditable (false, false, false);
    // The keyboard stays with the host, whose shortcuts would otherwise stop while the
    // plug-in window has it; the menu opens with a click.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

VarnokOptionMenuTree::~VarnokOptionMenuTree()
{
    // dismissAllActiveMenus closes every open pop-up, not only this label's. It is called only
    // while a menu of this label has not yet reported back.
    if (menuShown)
        juce::PopupMenu::dismissAllActiveMenus();
}

void VarnokOptionMenuTree::setRootFolder (const juce::String& fullPath)
{
    const auto native = withNativeSeparators (fullPath);
    // A relative path leaves an empty File as root. No rescan happens, so the listing stays as it
    // was until the next refreshMenu.
    rootFolder = juce::File::isAbsolutePath (native) ? juce::File (native) : juce::File();
}

void VarnokOptionMenuTree::setFilePattern (const juce::String& pattern)
{
    filePattern = pattern;
}

void VarnokOptionMenuTree::setIncludeSubFolders (bool shouldInclude)
{
    includeSubFolders = shouldInclude;
}

juce::File VarnokOptionMenuTree::resolve (const juce::String& path) const
{
    return resolvePresetPath (path, rootFolder);
}

juce::String VarnokOptionMenuTree::relativePathOf (const juce::File& file) const
{
    return pathBelow (file, rootFolder);
}

bool VarnokOptionMenuTree::refreshMenu()
{
    // rescan gives the id of the item matching the resolved current path, or a value of 0 or below
    // when none matches. In that case currentItemId keeps its old value, so stepping goes on from
    // the previous position.
    tickedItemId = tree.rescan (rootFolder, filePattern, includeSubFolders, resolve (currentPath));
    if (tickedItemId > 0)
        currentItemId = tickedItemId;
    return tickedItemId > 0;
}

void VarnokOptionMenuTree::setCurrentPath (const juce::String& path)
{
    currentPath = withNativeSeparators (path);

    if (refreshMenu())
    {
        // refreshMenu returned true, so currentItemId equals the ticked id and names a listed
        // item.
        setText (tree.getItem (currentItemId)->name, juce::dontSendNotification);
        listedNameShown();
    }
    else
    {
        // An empty path names no file; the root folder's own name would mislead.
        const auto name = currentPath.isEmpty() ? juce::String() : resolve (currentPath).getFileNameWithoutExtension();
        setText (name, juce::dontSendNotification);
        unlistedNameShown();
    }
}

void VarnokOptionMenuTree::selectItem (int itemId)
{
    const auto* item = tree.getItem (itemId);
    if (item == nullptr)
        return;

    // The snapshot is taken before anything changes, so takeBackChoice can restore the state the
    // pick replaced.
    rememberShown();
    currentItemId = itemId;
    currentPath = relativePathOf (item->file);
    setText (item->name, juce::dontSendNotification);
    listedNameShown();
}

void VarnokOptionMenuTree::rememberShown()
{
    beforeChoice = { currentPath, getText(), lastChosenPath, isNameMarked() };
    choiceTakenBack = false;
}

void VarnokOptionMenuTree::takeBackChoice()
{
    currentPath = beforeChoice.path;
    lastChosenPath = beforeChoice.lastChosenPath;
    setText (beforeChoice.text, juce::dontSendNotification);
    setNameMarked (beforeChoice.marked);
    // menuItemChosen reads this flag after its listeners return, so it does not overwrite the
    // restored name.
    choiceTakenBack = true;
}

void VarnokOptionMenuTree::selectNextItem()
{
    // selectItem ignores any id that names no item of the last rescan.
    selectItem (PresetTree::nextId (currentItemId, tree.getNumItems()));
}

void VarnokOptionMenuTree::selectPreviousItem()
{
    selectItem (PresetTree::previousId (currentItemId, tree.getNumItems()));
}

juce::String VarnokOptionMenuTree::getItemPath (int index) const
{
    // A 0-based index maps to a 1-based item id, so index 0 reads item 1.
    const auto* item = tree.getItem (index + 1);
    return item != nullptr ? item->file.getFullPathName() : juce::String();
}

juce::String VarnokOptionMenuTree::getItemName (int index) const
{
    const auto* item = tree.getItem (index + 1);
    return item != nullptr ? item->name : juce::String();
}

juce::PopupMenu VarnokOptionMenuTree::createMenuFor (int folderIndex) const
{
    const auto& folders = tree.getFolders();
    const auto& folder = folders[static_cast<size_t> (folderIndex)];

    juce::PopupMenu menu;
    for (const int sub : folder.subFolders)
        menu.addSubMenu (folders[static_cast<size_t> (sub)].name, createMenuFor (sub));

    // Each folder's files hold a contiguous id range. For example, firstItemId 4 with numItems 3
    // lists ids 4, 5 and 6, each returned as the menu result when picked.
    for (int id = folder.firstItemId; id < folder.firstItemId + folder.numItems; ++id)
        menu.addItem (id, tree.getItem (id)->file.getFileName(), true, id == tickedItemId);
    return menu;
}

juce::PopupMenu VarnokOptionMenuTree::createMenu() const
{
    const auto& folders = tree.getFolders();
    // The last folder entry is built as the top-level menu; its sub-folders recurse from it.
    return folders.empty() ? juce::PopupMenu() : createMenuFor (static_cast<int> (folders.size()) - 1);
}

void VarnokOptionMenuTree::showMenu()
{
    refreshMenu();
    auto menu = createMenu();
    // With nothing to list, no menu opens, the keyboard stays with the host and menuShown stays
    // false.
    if (menu.getNumItems() == 0)
        return;

    menuShown = true;
    // The framework closes a menu at once while none of the process's windows has the
    // keyboard, which a plug-in window in a host does not have until it takes it.
    hostKeyboard::take (*this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [safeThis = juce::Component::SafePointer<VarnokOptionMenuTree> (this)] (int itemId)
                        {
                            if (safeThis == nullptr)
                                return;
                            safeThis->menuShown = false;
                            safeThis->menuItemChosen (itemId);
                            // The listeners told inside menuItemChosen may delete this label, so
                            // the pointer is checked again before the keyboard is handed back.
                            if (safeThis != nullptr)
                                hostKeyboard::giveBack (*safeThis);
                        });
}

void VarnokOptionMenuTree::menuItemChosen (int itemId)
{
    const auto* item = tree.getItem (itemId);
    if (item == nullptr)
        return;

    // Copied: a listener may rescan the tree while it is being told.
    const auto name = item->name;
    rememberShown();
    currentItemId = itemId;
    currentPath = relativePathOf (item->file);

    juce::Component::BailOutChecker checker (this);
    // lastChosenPath moves only after the listeners kept the pick. A pick they took back is
    // therefore treated as new when it is chosen again.
    if (currentPath != lastChosenPath)
    {
        callChangeListeners();
        if (checker.shouldBailOut() || choiceTakenBack)
            return;
        lastChosenPath = currentPath;
        setText (name, juce::dontSendNotification);
    }
    else
    {
        // Label::setText notifies only when the text really changes.
        setText (name, juce::sendNotification);
        if (checker.shouldBailOut() || choiceTakenBack)
            return;
    }
    listedNameShown();
}

void VarnokOptionMenuTree::mouseDown (const juce::MouseEvent&)
{
    showMenu();
}

} // namespace zr4172
