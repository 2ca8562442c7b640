// Strovia ZR4172 — the listed folder tree behind the preset menu.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presets/PresetTree.h"

#include "processor/PresetFolder.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace zr4172
{

namespace
{
/** Menus nested deeper than this are no preset collection; the limit keeps the
        recursion's stack bounded whatever lies on disk. */
constexpr int maxFolderDepth = 64;

// Pairs a listed entry's file with its name as read from the directory, so sorting compares names
// without going back to the path.
struct Entry
{
    juce::File file;
    juce::String name;
};

void sortByName (std::vector<Entry>& entries)
{
    std::sort (entries.begin(), entries.end(),
               [] (const Entry& a, const Entry& b)
               {
                   // Caseless order first, and exact order only to break ties, so names differing
                   // in case still get one fixed order: "Bass" and "bass" tie caselessly, then 'B'
                   // (0x42) sorts before 'b' (0x62).
                   const int order = a.name.compareIgnoreCase (b.name);
                   return order != 0 ? order < 0 : a.name.compare (b.name) < 0;
               });
}

bool isListable (const juce::String& name)
{
    // Skips hidden names, and names that storedPathsCanName refuses.
    return ! name.startsWithChar ('.') && storedPathsCanName (name);
}

std::string placeOf (const juce::File& folder)
{
    // Names a folder by its canonical path, so two links to one folder give the same key in
    // Scan::visited; when that path cannot be resolved, the path as given serves as the key.
    std::error_code error;
    const auto path =
        std::filesystem::canonical (std::filesystem::u8path (folder.getFullPathName().toStdString()), error);
    return error ? folder.getFullPathName().toStdString() : path.u8string();
}
} // namespace

// State shared by the whole recursion of one rescan: the file patterns, the path to look for, the
// id found, how deep the scan is, and the folders already listed.
struct PresetTree::Scan
{
    juce::StringArray patterns;
    bool includeSubFolders = true;
    juce::String currentPath;
    int foundId = 0;
    int depth = 0;
    std::set<std::string> visited;
};

int PresetTree::rescan (const juce::File& root, const juce::String& filePattern, bool includeSubFolders,
                        const juce::File& currentFile)
{
    folders.clear();
    items.clear();

    Scan scan;
    // Example: "*.xml; ;*.preset" gives "*.xml" and "*.preset"; a pattern with no wildcards left
    // becomes "*".
    scan.patterns = juce::StringArray::fromTokens (filePattern, ";", {});
    scan.patterns.trim();
    scan.patterns.removeEmptyStrings();
    if (scan.patterns.isEmpty())
        scan.patterns.add ("*");
    scan.includeSubFolders = includeSubFolders;
    scan.currentPath = currentFile.getFullPathName();

    // Without a root folder the tree still holds one empty folder, the root, so getFolders() is
    // never empty after a rescan.
    if (root == juce::File() || ! root.isDirectory())
    {
        folders.push_back ({ root.getFileName(), {}, 1, 0 });
        return 0;
    }

    // The root is marked visited first, so a link leading back to it is not listed again beneath
    // itself.
    scan.visited.insert (placeOf (root));
    scanFolder (root, scan);
    return scan.foundId;
}

int PresetTree::scanFolder (const juce::File& folder, Scan& scan)
{
    std::vector<Entry> subFolders, files;
    const bool caseless = ! juce::File::areFileNamesCaseSensitive();

    // The standard library's listing reads each entry's kind from the directory itself;
    // the framework's would ask the file system for every entry's size, times and access.
    std::error_code error;
    for (std::filesystem::directory_iterator
             it (std::filesystem::u8path (folder.getFullPathName().toStdString()), error),
         end;
         ! error && it != end; it.increment (error))
    {
        auto name = juce::String::fromUTF8 (it->path().filename().u8string().c_str());
        if (! isListable (name))
            continue;

        std::error_code kindError;
        // An entry whose kind cannot be read counts as a file and is matched against the patterns.
        if (it->is_directory (kindError))
        {
            // At the depth limit, sub-folders are left out of the menu altogether.
            if (scan.includeSubFolders && scan.depth < maxFolderDepth)
                subFolders.push_back ({ folder.getChildFile (name), std::move (name) });
        }
        else if (std::any_of (scan.patterns.begin(), scan.patterns.end(),
                              [&] (const juce::String& pattern) { return name.matchesWildcard (pattern, caseless); }))
        {
            files.push_back ({ folder.getChildFile (name), std::move (name) });
        }
    }

    sortByName (subFolders);
    sortByName (files);

    Folder node;
    node.name = folder.getFileName();

    ++scan.depth;
    // A folder whose key is already in visited is skipped. Sub-folders are pushed onto folders
    // before this node, which gives the post-order.
    for (const auto& sub : subFolders)
        if (scan.visited.insert (placeOf (sub.file)).second)
            node.subFolders.push_back (scanFolder (sub.file, scan));
    --scan.depth;

    // Taken after the sub-folders were scanned, so their items get the lower ids. Example: a
    // sub-folder with two files and one file in the root give ids 1 and 2 to the sub-folder's
    // files and id 3 to the root's file, so the root has firstItemId 3 and numItems 1.
    node.firstItemId = getNumItems() + 1;
    for (auto& f : files)
    {
        auto displayName = f.file.getFileNameWithoutExtension();
        items.push_back ({ std::move (f.file), std::move (displayName) });
        // Full paths are compared exactly; a match records that item's id.
        if (items.back().file.getFullPathName() == scan.currentPath)
            scan.foundId = getNumItems();
    }
    node.numItems = getNumItems() - node.firstItemId + 1;

    folders.push_back (std::move (node));
    // This node's index, which the parent stores among its subFolders.
    return static_cast<int> (folders.size()) - 1;
}

const PresetTree::Item* PresetTree::getItem (int id) const noexcept
{
    // Ids start at 1, so id n is items[n − 1].
    return id >= 1 && id <= getNumItems() ? &items[static_cast<size_t> (id - 1)] : nullptr;
}

int PresetTree::nextId (int currentId, int numItems) noexcept
{
    if (numItems <= 0)
        return 0;
    // With three items, 3 wraps to 1, and 0 or 5 also give 1.
    return currentId >= 1 && currentId < numItems ? currentId + 1 : 1;
}

int PresetTree::previousId (int currentId, int numItems) noexcept
{
    if (numItems <= 0)
        return 0;
    // With three items, 1 wraps to 3, and 0 or 5 also give 3.
    return currentId >= 2 && currentId <= numItems ? currentId - 1 : numItems;
}

} // namespace zr4172
