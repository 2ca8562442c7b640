// Strovia ZR4172 — a system-wide install's presets and manual for a user: the factory presets
// copied into a new user's preset folder once, and never again or over anything of theirs; the
// share folder found from wherever a format's binary lies; the manual the FILE menu opens.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/SystemInstall.h"

#include <gtest/gtest.h>

namespace
{
using namespace zr4172::systemInstall;

// A temporary folder made when the test starts and deleted with its contents when it ends.
struct Scratch
{
    Scratch() { folder.createDirectory(); }
    ~Scratch() { folder.deleteRecursively(); }

    // Creates any missing parent folders, then writes the text, and returns the file.
    juce::File write (const juce::String& path, const juce::String& text) const
    {
        const auto file = folder.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    // Initialized before the constructor body runs, so the folder is known when createDirectory is
    // called.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("zr4172-system-install", "", false);
};

/** Every file below a folder with its text, by relative path. */
juce::StringPairArray filesBelow (const juce::File& folder)
{
    juce::StringPairArray files;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        files.set (entry.getFile().getRelativePathFrom (folder), entry.getFile().loadFileAsString());
    return files;
}

struct FirstUse : ::testing::Test
{
    // Three presets at two depths and one file that is not a preset, which the count of 3 shows is
    // not copied.
    FirstUse()
    {
        scratch.write ("share/presets/Subtle/Bass Motion.szrp", "bass");
        scratch.write ("share/presets/Tempo/One Bar Sweep.szrp", "sweep");
        scratch.write ("share/presets/Deep Swirl.szrp", "swirl");
        scratch.write ("share/presets/notes.txt", "not a preset");
    }

    Scratch scratch;
    const juce::File installed = scratch.folder.getChildFile ("share/presets");
    const juce::File user = scratch.folder.getChildFile ("home/Documents/Varnok/Presets/StroviaZR4172");
};

TEST_F (FirstUse, CopiesEveryFactoryPresetIntoANewPresetFolder)
{
    EXPECT_EQ (copyFactoryPresetsOnFirstUse (installed, user), 3);

    juce::StringPairArray expected;
    expected.set ("Subtle/Bass Motion.szrp", "bass");
    expected.set ("Tempo/One Bar Sweep.szrp", "sweep");
    expected.set ("Deep Swirl.szrp", "swirl");
    EXPECT_EQ (filesBelow (user), expected);
}

TEST_F (FirstUse, NeverCopiesAgainOnceTheFolderExists)
{
    // The first copy must happen for the later changes to be tested against.
    ASSERT_EQ (copyFactoryPresetsOnFirstUse (installed, user), 3);
    // The user deletes one preset, changes another and saves one of their own.
    user.getChildFile ("Deep Swirl.szrp").deleteFile();
    user.getChildFile ("Subtle/Bass Motion.szrp").replaceWithText ("changed");
    user.getChildFile ("Mine.szrp").replaceWithText ("mine");
    const auto before = filesBelow (user);

    // The folder now exists, so nothing is copied and the user's deletion, edit and own file all
    // stay.
    EXPECT_EQ (copyFactoryPresetsOnFirstUse (installed, user), 0);
    EXPECT_EQ (filesBelow (user), before);
}

TEST_F (FirstUse, LeavesAnythingOfTheUsersOfThatNameAlone)
{
    // A file where the folder would be, a link that leads nowhere, an empty folder of theirs.
    const auto file = scratch.write ("home/Documents/Varnok/Presets/StroviaZR4172", "a file");
    // A plain file occupying the folder's path is left alone and nothing is copied.
    EXPECT_EQ (copyFactoryPresetsOnFirstUse (installed, user), 0);
    EXPECT_EQ (file.loadFileAsString(), "a file");

    file.deleteFile();
    // Makes user a symbolic link to a target that does not exist; the copy must not follow it and
    // create the target.
    ASSERT_TRUE (scratch.folder.getChildFile ("nowhere").createSymbolicLink (user, true));
    EXPECT_EQ (copyFactoryPresetsOnFirstUse (installed, user), 0);
    EXPECT_TRUE (user.isSymbolicLink());
    EXPECT_FALSE (scratch.folder.getChildFile ("nowhere").exists());

    user.deleteFile();
    ASSERT_TRUE (user.createDirectory());
    // An empty folder the user already has counts as existing, so it stays empty.
    EXPECT_EQ (copyFactoryPresetsOnFirstUse (installed, user), 0);
    EXPECT_EQ (filesBelow (user).size(), 0);
}

TEST_F (FirstUse, CreatesNothingWithoutAnInstall)
{
    // A missing install folder and a default File both copy nothing and create no user folder.
    EXPECT_EQ (copyFactoryPresetsOnFirstUse (scratch.folder.getChildFile ("share/none"), user), 0);
    EXPECT_EQ (copyFactoryPresetsOnFirstUse (juce::File(), user), 0);
    EXPECT_FALSE (user.exists());
}

TEST (SharedFolder, IsFoundFromEachFormatsPlaceBelowThePrefix)
{
    Scratch scratch;
    const auto prefix = scratch.folder.getChildFile ("usr");
    const auto shared = prefix.getChildFile ("share/strovia-zr4172");
    ASSERT_TRUE (shared.getChildFile ("presets").createDirectory());
    const auto manual = scratch.write ("usr/share/doc/strovia-zr4172/StroviaZR4172 Manual.pdf", "%PDF");

    // The binaries lie at different depths below the prefix, yet each must lead to the same share
    // folder, presets and manual.
    for (const char* binary :
         { "lib/vst3/Strovia ZR4172.vst3/Contents/x86_64-linux/Strovia ZR4172.so",
           "lib/lv2/Strovia ZR4172.lv2/libStrovia ZR4172.so", "lib/lxvst/libStrovia ZR4172.so", "bin/strovia-zr4172" })
    {
        const auto file = prefix.getChildFile (binary);
        EXPECT_EQ (sharedFolderOf (file), shared) << binary;
        EXPECT_EQ (installedPresetsOf (file), shared.getChildFile ("presets")) << binary;
        EXPECT_EQ (installedManualOf (file), manual) << binary;
    }

    // A per-user install and a build folder lie below no prefix with the share folder.
    for (const char* binary : { "home/user/.vst3/Strovia ZR4172.vst3/Contents/x86_64-linux/Strovia ZR4172.so",
                                "home/user/.local/bin/strovia-zr4172" })
    {
        // With no share folder above them, the result is a default File.
        EXPECT_EQ (sharedFolderOf (scratch.folder.getChildFile (binary)), juce::File()) << binary;
        EXPECT_EQ (installedPresetsOf (scratch.folder.getChildFile (binary)), juce::File()) << binary;
    }
}

TEST (Manual, OpensTheDocumentsCopyElseTheInstalledOne)
{
    Scratch scratch;
    const auto documentsCopy = scratch.folder.getChildFile ("Documents/Varnok/User Manuals/StroviaZR4172 Manual.pdf");
    const auto installed = scratch.folder.getChildFile ("usr/share/doc/strovia-zr4172/StroviaZR4172 Manual.pdf");

    struct Case
    {
        bool documents, system;
        juce::File expected;
    };
    // The documents copy wins whenever it exists; with neither present the documents copy is still
    // returned.
    const Case cases[] = { { true, true, documentsCopy },
                           { true, false, documentsCopy },
                           { false, true, installed },
                           { false, false, documentsCopy } };
    for (const auto& c : cases)
    {
        documentsCopy.deleteFile();
        installed.deleteFile();
        if (c.documents)
            scratch.write ("Documents/Varnok/User Manuals/StroviaZR4172 Manual.pdf", "%PDF");
        if (c.system)
            scratch.write ("usr/share/doc/strovia-zr4172/StroviaZR4172 Manual.pdf", "%PDF");
        EXPECT_EQ (manualToOpen (documentsCopy, installed), c.expected)
            << "documents copy " << c.documents << ", installed " << c.system;
    }
    // With no installed manual known, the documents copy is returned.
    EXPECT_EQ (manualToOpen (documentsCopy, juce::File()), documentsCopy);
}
} // namespace
