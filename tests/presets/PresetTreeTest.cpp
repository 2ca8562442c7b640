// Strovia ZR4172 — the listed folder tree and the path rules, without a display.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PresetTestSupport.h"
#include "presets/PresetPaths.h"
#include "presets/PresetTree.h"

#include <gtest/gtest.h>

using namespace zr4172;
using zr4172::test::TempFolder;

namespace
{
/** Item names in id order. */
juce::StringArray namesOf (const PresetTree& tree)
{
    // Ids run from 1 to getNumItems, so the names come out in id order.
    juce::StringArray names;
    for (int id = 1; id <= tree.getNumItems(); ++id)
        names.add (tree.getItem (id)->name);
    return names;
}

// Folders are read in the order the tree stores them, which the tests show puts each folder after
// its sub-folders and the root last.
juce::StringArray folderNamesOf (const PresetTree& tree)
{
    juce::StringArray names;
    for (const auto& folder : tree.getFolders())
        names.add (folder.name);
    return names;
}
} // namespace

TEST (PresetTree, ExampleTreeNumbersSubFolderItemsFirst)
{
    TempFolder t;
    t.file ("A.szrp");
    t.file ("B.szrp");
    const auto c = t.file ("S/C.szrp");

    PresetTree tree;
    // rescan returns the id of the current file when it is listed and 0 otherwise; C, in the
    // sub-folder, is id 1.
    EXPECT_EQ (tree.rescan (t.root, "*.szrp", true, c), 1);

    EXPECT_EQ (namesOf (tree), juce::StringArray ("C", "A", "B"));
    EXPECT_EQ (tree.getItem (1)->file, c);
    ASSERT_EQ (tree.getFolders().size(), 2u);

    // The sub-folder S is stored at index 0 and the root last, at index 1; the root's subFolders
    // holds the index 0, and its own items start after S's, at id 2.
    const auto& sub = tree.getFolders()[0];
    const auto& root = tree.getFolders()[1];
    EXPECT_EQ (sub.name, "S");
    EXPECT_EQ (sub.firstItemId, 1);
    EXPECT_EQ (sub.numItems, 1);
    EXPECT_EQ (root.subFolders, std::vector<int> { 0 });
    EXPECT_EQ (root.firstItemId, 2);
    EXPECT_EQ (root.numItems, 2);

    // When sub-folders are not searched, C is not listed, so rescan returns 0 and only the root
    // folder is stored.
    EXPECT_EQ (tree.rescan (t.root, "*.szrp", false, c), 0) << "without sub-folders C is not listed";
    EXPECT_EQ (namesOf (tree), juce::StringArray ("A", "B"));
    EXPECT_EQ (tree.getFolders().size(), 1u);
}

TEST (PresetTree, SortedIgnoringCaseWithHiddenAndUnaddressableEntriesSkipped)
{
    TempFolder t;
    // Created out of order: the listing must not depend on the order the disk returns.
    for (auto name :
         { "c.szrp", "B2.szrp", "a.szrp", "A.szrp", "b.szrp", ".hidden.szrp", "notes.txt", "back\\slash.szrp",
           "zeta/z.szrp", "Alpha/x.szrp", "beta/Deep/d.szrp", "beta/y.szrp", ".git/HEAD.szrp" })
        t.file (name);
    t.folder ("Empty");

    PresetTree tree;
    tree.rescan (t.root, "*.szrp", true, {});

    // Deep is stored before its parent beta, and the root comes last. Hidden entries, notes.txt
    // and the name with a backslash are not listed, and Empty is listed although it holds nothing.
    EXPECT_EQ (folderNamesOf (tree),
               juce::StringArray ("Alpha", "Deep", "beta", "Empty", "zeta", t.root.getFileName()));
    // Names are sorted ignoring case, and in this listing A comes before a.
    EXPECT_EQ (namesOf (tree), juce::StringArray ("x", "d", "y", "z", "A", "a", "b", "B2", "c"));

    const auto& root = tree.getFolders().back();
    // These are the storage indices of Alpha, beta, Empty and zeta; Deep, at index 1, belongs to
    // beta rather than to the root.
    EXPECT_EQ (root.subFolders, (std::vector<int> { 0, 2, 3, 4 }));
    EXPECT_EQ (tree.getFolders()[3].numItems, 0) << "an empty folder is still listed";

    // The pattern lists several wildcards separated by a semicolon, and the names are given
    // without their extension, so notes.txt appears as notes.
    tree.rescan (t.root, "*.txt;*.szrp", false, {});
    EXPECT_EQ (namesOf (tree), juce::StringArray ("A", "a", "b", "B2", "c", "notes"));
}

TEST (PresetTree, CurrentFileMatchesOnlyItsExactPath)
{
    TempFolder t;
    const auto a = t.file ("Sub/A.szrp");

    PresetTree tree;
    EXPECT_EQ (tree.rescan (t.root, "*.szrp", true, a), 1);
    // The match is exact and case-sensitive: a name differing only in case, the same name in
    // another folder and no file all give 0.
    EXPECT_EQ (tree.rescan (t.root, "*.szrp", true, t.root.getChildFile ("Sub/a.szrp")), 0);
    EXPECT_EQ (tree.rescan (t.root, "*.szrp", true, t.root.getChildFile ("A.szrp")), 0);
    EXPECT_EQ (tree.rescan (t.root, "*.szrp", true, {}), 0);
}

TEST (PresetTree, MissingOrEmptyRootListsNothing)
{
    TempFolder t;
    PresetTree tree;
    // An empty folder, a missing folder and a default File each give one stored root folder with
    // no items, and id 1 then has no item.
    for (const auto& root : { t.root, t.root.getChildFile ("missing"), juce::File() })
    {
        tree.rescan (root, "*.szrp", true, {});
        EXPECT_EQ (tree.getNumItems(), 0);
        ASSERT_EQ (tree.getFolders().size(), 1u);
        EXPECT_EQ (tree.getFolders()[0].numItems, 0);
        EXPECT_EQ (tree.getItem (1), nullptr);
    }
}

TEST (PresetTree, LinkedFoldersAreListedOnceAndLoopsEnd)
{
    TempFolder t, outside;
    t.file ("S/C.szrp");
    // S/Loop leads back to the root and Twin leads to S, which is already listed.
    t.link ("S/Loop", t.root);
    t.link ("Twin", t.root.getChildFile ("S"));
    outside.file ("Far.szrp");
    t.link ("Library", outside.root);

    PresetTree tree;
    tree.rescan (t.root, "*.szrp", true, {});
    // Twin and Loop add no folder: a folder reached a second time is not listed again, and the
    // loop ends. Library points outside the root and is still read.
    EXPECT_EQ (folderNamesOf (tree), juce::StringArray ("Library", "S", t.root.getFileName()));
    EXPECT_EQ (namesOf (tree), juce::StringArray ("Far", "C")) << "reading through links stays allowed";
}

// The listing stops 64 folders below the root, whatever lies deeper on disk: with 66 nested
// folders and a preset on every level, the root's and those of the first 64 levels are
// listed, deepest first, and nothing below.
TEST (PresetTree, NestingDeeperThanTheLimitIsNotListed)
{
    TempFolder t;
    constexpr int nested = 66, listedLevels = 64;
    juce::String path;
    t.file ("L0.szrp");
    // Each level adds "d/" to the path, so level n sits n folders below the root and holds
    // Ln.szrp.
    for (int level = 1; level <= nested; ++level)
    {
        path += "d/";
        t.file (path + "L" + juce::String (level) + ".szrp");
    }

    PresetTree tree;
    tree.rescan (t.root, "*.szrp", true, {});
    juce::StringArray expected;
    for (int level = listedLevels; level >= 0; --level)
        expected.add ("L" + juce::String (level));
    EXPECT_EQ (namesOf (tree), expected);
    // The 65 folders are the root plus the 64 listed levels.
    EXPECT_EQ (tree.getFolders().size(), static_cast<size_t> (listedLevels + 1));
}

TEST (PresetTree, SteppingWrapsAtBothEnds)
{
    struct Case
    {
        int current, items, next, previous;
    };
    const Case cases[] = {
        { 0, 3, 1, 3 }, // no current item: next gives the first, previous the last
        { 1, 3, 2, 3 }, { 2, 3, 3, 1 }, { 3, 3, 1, 2 }, { 7, 3, 1, 3 }, // an id from an older, longer listing
        { 1, 1, 1, 1 }, { 0, 0, 0, 0 }, { 2, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (PresetTree::nextId (c.current, c.items), c.next) << c.current << " of " << c.items;
        EXPECT_EQ (PresetTree::previousId (c.current, c.items), c.previous) << c.current << " of " << c.items;
    }
}

TEST (PresetPaths, StoredPathsResolveWithEitherSeparator)
{
    TempFolder t;
    const auto c = t.root.getChildFile ("Sub/C.szrp");

    // Either separator resolves against the root, and an absolute path resolves even with no root;
    // a relative path with no root gives the default File.
    EXPECT_EQ (resolvePresetPath ("Sub\\C.szrp", t.root), c);
    EXPECT_EQ (resolvePresetPath ("Sub/C.szrp", t.root), c);
    EXPECT_EQ (resolvePresetPath (c.getFullPathName(), t.root), c);
    EXPECT_EQ (resolvePresetPath (c.getFullPathName(), {}), c);
    EXPECT_EQ (resolvePresetPath ("Sub/C.szrp", {}), juce::File());
    EXPECT_EQ (withNativeSeparators ("A\\B/C.szrp"), "A/B/C.szrp");

    // A name a stored path could not reach: the backslash is an ordinary character here.
    EXPECT_TRUE (storedPathsCanName ("Slow Swirl (v2).szrp"));
    EXPECT_FALSE (storedPathsCanName ("back\\slash.szrp"));
    EXPECT_FALSE (storedPathsCanName ("A/B"));

    // pathBelow gives a path relative to the root for a file inside it, and the full path for a
    // file outside.
    EXPECT_EQ (pathBelow (c, t.root), "Sub/C.szrp");
    EXPECT_EQ (pathBelow (t.root.getSiblingFile ("Else.szrp"), t.root),
               t.root.getSiblingFile ("Else.szrp").getFullPathName());

    TempFolder aliases;
    const auto alias = aliases.link ("Alias", t.root);
    // The file is created only here, so the earlier checks ran on a path with no file on disk.
    t.file ("Sub/C.szrp");
    EXPECT_EQ (pathBelow (alias.getChildFile ("Sub/C.szrp"), t.root), "Sub/C.szrp")
        << "the same file reached through a link";
}

TEST (PresetPaths, WritingPlacesAreJudgedResolved)
{
    TempFolder t, outside;
    const auto tree = t.folder ("Presets");
    t.folder ("Presets/Sub");
    t.folder ("Presets-old");
    t.link ("Presets/Out", outside.root);
    t.link ("Presets/Inner", tree.getChildFile ("Sub"));
    t.link ("Presets/Dangling.szrp", outside.root.getChildFile ("nowhere.szrp"));
    const auto alias = t.link ("Alias", tree);

    struct Case
    {
        juce::File file;
        bool inside;
        const char* what;
    };
    // The tree itself, ".." left in the string, links leading out or nowhere, a sibling whose name
    // starts the same way, and a default File all count as outside. Folders that do not exist yet
    // count as inside.
    const Case cases[] = {
        { tree.getChildFile ("A.szrp"), true, "directly inside" },
        { tree.getChildFile ("Sub/A.szrp"), true, "in a sub-folder" },
        { tree.getChildFile ("New/A.szrp"), true, "in a folder not yet made" },
        { tree.getChildFile ("Inner/A.szrp"), true, "through a link that stays inside" },
        { alias.getChildFile ("A.szrp"), true, "the tree reached through a link" },
        { tree, false, "the tree itself" },
        { tree.getChildFile ("../A.szrp"), false, "climbing out with .." },
        { juce::File (tree.getFullPathName() + "/Sub/../../A.szrp"), false, ".. left in the string" },
        { tree.getChildFile ("Out/A.szrp"), false, "through a link leading out" },
        { tree.getChildFile ("Dangling.szrp"), false, "a link pointing nowhere" },
        { t.root.getChildFile ("Presets-old/A.szrp"), false, "a sibling sharing the name's start" },
        { juce::File(), false, "no file" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (liesInside (c.file, tree), c.inside) << c.what;

    EXPECT_TRUE (isFolderInTree (tree, tree));
    EXPECT_TRUE (isFolderInTree (alias, tree));
    EXPECT_TRUE (isFolderInTree (tree.getChildFile ("Sub"), tree));
    EXPECT_FALSE (isFolderInTree (tree.getChildFile ("Out"), tree));
    EXPECT_FALSE (isFolderInTree (t.root, tree));

    // spelledBelow rewrites a path reached through the alias into the tree's own spelling, and
    // leaves a path already spelled that way as it is.
    EXPECT_EQ (spelledBelow (alias.getChildFile ("Sub/A.szrp"), tree), tree.getChildFile ("Sub/A.szrp"));
    EXPECT_EQ (spelledBelow (tree.getChildFile ("Sub/A.szrp"), tree), tree.getChildFile ("Sub/A.szrp"));
}

TEST (PresetPaths, TypedNamesBecomeOneLegalEntry)
{
    // Surrounding white space, separators, leading dots and control characters are dropped, while
    // every other character stays. A name left empty, such as "..", gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        { "Deep Swirl", "Deep Swirl" },
        { "  Deep Swirl  ", "Deep Swirl" },
        { "Sub/Name", "SubName" },
        { "..\\..\\Up", "Up" },
        { "../../etc/x", "etcx" },
        { ".hidden", "hidden" },
        { "..", "" },
        { ". . .", "" },
        { "", "" },
        { "   ", "" },
        { "\t\n", "" },
        // Every other character stays as typed.
        { "Lead #1", "Lead #1" },
        { "Bass, warm", "Bass, warm" },
        { "a:b?c*", "a:b?c*" },
        { "???", "???" },
        { "***", "***" },
        { "Say \"hi\" <now>; @home | ^up 'x'", "Say \"hi\" <now>; @home | ^up 'x'" },
        { "tab\there\x7f", "tabhere" },
        { "Caf\xc3\xa9 \xe2\x82\xac", "Caf\xc3\xa9 \xe2\x82\xac" },
    };
    for (const auto& [typed, legal] : cases)
        EXPECT_EQ (legalEntryName (juce::CharPointer_UTF8 (typed)), juce::String (juce::CharPointer_UTF8 (legal)))
            << typed;

    // The length limit of one name holds, keeping a short extension.
    EXPECT_EQ (legalEntryName (juce::String::repeatedString ("x", 200)).length(), 128);
    // Two hundred x's are cut to 128 characters; with .szrp the stem is cut to 123, so the
    // extension fits within the same 128.
    EXPECT_EQ (legalEntryName (juce::String::repeatedString ("x", 200) + ".szrp"),
               juce::String::repeatedString ("x", 123) + ".szrp");
}
