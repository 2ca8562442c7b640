// Strovia ZR4172 — the listed folder tree behind the preset menu.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace zr4172
{

/** A folder tree as the preset menu lists it: every folder with its sub-folders and its
    matching files, read from disk by rescan and kept until the next one.

    Order: sub-folders and files are sorted by name ignoring letter case (ties by exact
    name), so the listing is the same on every file system. Folders are numbered in
    post-order (each sub-folder before its parent, the root last) and items get ids 1, 2, …
    in that same order: a folder's sub-folders' files first, then its own. Hidden entries
    (names starting with ".") are skipped, and so are names holding a backslash, which a
    stored path could not name since a backslash separates folders there. A folder reached
    twice through links is listed once.

    Plain data, no components: the menu builds its pop-up from it and steps through it.
    Message thread. */
class PresetTree
{
public:
    struct Item
    {
        juce::File file;
        juce::String name; // the file name without its extension
    };

    struct Folder
    {
        juce::String name;           // the folder's file name (the root's own name for the root)
        std::vector<int> subFolders; // indices into getFolders(), in listing order
        int firstItemId = 1;         // ids firstItemId … firstItemId + numItems − 1
        int numItems = 0;
    };

    /** Lists root anew. filePattern holds one or more wildcards separated by ';' (letter case
        as the file system treats it); without sub-folders only root's own files are listed.
        Returns the id of the item whose full path equals currentFile's exactly, or 0. */
    int rescan (const juce::File& root, const juce::String& filePattern, bool includeSubFolders,
                const juce::File& currentFile);

    int getNumItems() const noexcept { return static_cast<int> (items.size()); }
    /** The item of an id, or null outside 1 … getNumItems(). */
    const Item* getItem (int id) const noexcept;
    /** Folders in post-order; the root is the last. Empty before the first rescan. */
    const std::vector<Folder>& getFolders() const noexcept { return folders; }

    /** The id after currentId, wrapping from the last to the first; the first when there is
        no current item. 0 when the tree holds no items. */
    static int nextId (int currentId, int numItems) noexcept;
    /** The id before currentId, wrapping from the first to the last; the last when there is
        no current item. 0 when the tree holds no items. */
    static int previousId (int currentId, int numItems) noexcept;

private:
    struct Scan;
    int scanFolder (const juce::File& folder, Scan& scan);

    std::vector<Folder> folders;
    std::vector<Item> items;
};

} // namespace zr4172
