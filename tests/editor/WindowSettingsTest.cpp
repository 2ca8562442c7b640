// Strovia ZR4172 — the window size the user picks, kept in the user's config folder.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/WindowSettings.h"

#include <gtest/gtest.h>

#include <unistd.h>

using zr4172::WindowSettings;

namespace
{
// Each test names its own temporary folder, which is emptied and made again; the returned settings
// file is not created, so a test starts with no file unless it writes one.
juce::File freshSettingsFile (const juce::String& name)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zr4172-settings-" + name);
    folder.deleteRecursively();
    folder.createDirectory();
    return folder.getChildFile ("StroviaZR4172.settings");
}
} // namespace

TEST (WindowSettings, LivesInTheUsersConfigFolderOutsideEveryDocument)
{
    const auto file = WindowSettings::defaultFile();
    // The file must lie under the user's application-data folder, not under Documents, so no
    // document folder gets a settings file.
    EXPECT_TRUE (file.isAChildOf (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)));
    EXPECT_TRUE (file.getFullPathName().endsWith ("/Varnok/StroviaZR4172.settings"));
    EXPECT_FALSE (file.isAChildOf (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)));
}

TEST (WindowSettings, AChoiceIsKeptForTheNextWindowAndCanBeUndone)
{
    const auto file = freshSettingsFile ("keep");
    // A window size of 0 is how the settings report that no size was chosen.
    EXPECT_EQ (WindowSettings (file).getWindowSize(), 0) << "no file: no choice";

    // Writes each offered size in turn and reads it through a new instance, so the value must come
    // back from the file and not from the instance that wrote it.
    for (const int percent : WindowSettings::sizes)
    {
        ASSERT_TRUE (WindowSettings (file).setWindowSize (percent));
        EXPECT_EQ (WindowSettings (file).getWindowSize(), percent) << "a new window reads it";
    }
    // 130 is not among the offered sizes, so the write is refused and the check below still
    // expects 200, the last size the loop wrote.
    EXPECT_FALSE (WindowSettings (file).setWindowSize (130)) << "only the offered sizes";
    EXPECT_EQ (WindowSettings (file).getWindowSize(), 200);

    // Writing 0 must succeed and read back as 0, which clears the choice.
    ASSERT_TRUE (WindowSettings (file).setWindowSize (0));
    EXPECT_EQ (WindowSettings (file).getWindowSize(), 0);
    file.getParentDirectory().deleteRecursively();
}

TEST (WindowSettings, AGarbledFileReadsAsNoChoiceAndLosesNoOtherSetting)
{
    const auto file = freshSettingsFile ("garbled");
    // Each text must read as no choice: a non-number, a size not offered, a negative one, a letter
    // in place of a digit, a key without a value, raw bytes, and a value with a second equals
    // sign.
    const char* garbled[] = { "windowSize=abc", "windowSize=130",      "windowSize=-150", "windowSize=15O",
                              "windowSize",     "\xff\xfe\x00garbage", "windowSize=150=2" };
    for (const char* text : garbled)
    {
        ASSERT_TRUE (file.replaceWithText (text));
        EXPECT_EQ (WindowSettings (file).getWindowSize(), 0) << text;
    }

    // About 70 KiB of filler before a valid line: a file this large is rejected whole, so even its
    // valid line is not read.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("x", 70 * 1024) + "\nwindowSize=150\n"));
    EXPECT_EQ (WindowSettings (file).getWindowSize(), 0) << "a file far larger than ours is not read";

    // A bad windowSize line between two unrelated settings; the write must keep the unrelated ones
    // and replace the bad one.
    ASSERT_TRUE (file.replaceWithText ("theme=dark\nwindowSize=zzz\nscale hint = 2\n"));
    ASSERT_TRUE (WindowSettings (file).setWindowSize (125));
    const auto lines = juce::StringArray::fromLines (file.loadFileAsString().trim());
    EXPECT_TRUE (lines.contains ("theme=dark"));
    // The spaces around the equals sign are not kept: the line comes back as "scale hint=2".
    EXPECT_TRUE (lines.contains ("scale hint=2"));
    EXPECT_TRUE (lines.contains ("windowSize=125"));
    // Exactly three lines means the old windowSize=zzz line was replaced, not kept next to the new
    // one.
    EXPECT_EQ (lines.size(), 3);
    file.getParentDirectory().deleteRecursively();
}

TEST (WindowSettings, AFileThatCannotBeWrittenKeepsTheChoiceForThisProcess)
{
    // The settings file's folder is a file: nothing can be written there.
    const auto blocker = freshSettingsFile ("blocked").getParentDirectory().getChildFile ("Varnok");
    // A plain file named like the settings folder makes every write to the settings file fail.
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    const auto file = blocker.getChildFile ("StroviaZR4172.settings");

    // The write reports failure, yet a new instance reads 175, so the choice is held for the rest
    // of the process rather than in the file.
    EXPECT_FALSE (WindowSettings (file).setWindowSize (175));
    EXPECT_EQ (WindowSettings (file).getWindowSize(), 175) << "windows opened later in this process keep the choice";
    // The failed write must leave the blocking file's text untouched.
    EXPECT_EQ (blocker.loadFileAsString(), "not a folder");

    // Once the file can be written, it holds the choices again, and the one kept for this
    // process is gone.
    ASSERT_TRUE (blocker.deleteFile());
    // After the blocker is gone, writing 125 and then 0 both succeed; reading 0 back shows the 175
    // held for the process no longer overrides the file.
    for (const int percent : { 125, 0 })
    {
        ASSERT_TRUE (WindowSettings (file).setWindowSize (percent));
        EXPECT_EQ (WindowSettings (file).getWindowSize(), percent) << "the choice written after the failed one";
        EXPECT_EQ (file.loadFileAsString().contains ("windowSize=125"), percent == 125);
    }
    blocker.getParentDirectory().deleteRecursively();
}

TEST (WindowSettings, TheFileIsReplacedWholeNeverRewrittenInPlace)
{
    // A second name for the old file keeps its bytes: the new text went into a file of its
    // own that then took the name, so a write cut short never leaves half a file behind.
    const auto file = freshSettingsFile ("whole");
    // Written with no Unicode header and plain line feeds, so the file's bytes match the exact
    // strings compared below.
    ASSERT_TRUE (file.replaceWithText ("theme=dark\nwindowSize=150\n", false, false, "\n"));
    const auto oldBytes = file.getParentDirectory().getChildFile ("old bytes");
    // link makes a hard link and returns 0 on success; the second name keeps the old bytes only if
    // the new text goes into a different file that then takes the settings file's name.
    ASSERT_EQ (link (file.getFullPathName().toRawUTF8(), oldBytes.getFullPathName().toRawUTF8()), 0);

    ASSERT_TRUE (WindowSettings (file).setWindowSize (200));
    // Had the file been rewritten in place, this second name would now show windowSize=200 as
    // well.
    EXPECT_EQ (oldBytes.loadFileAsString(), juce::String ("theme=dark\nwindowSize=150\n"));
    EXPECT_EQ (file.loadFileAsString(), juce::String ("theme=dark\nwindowSize=200\n"));
    // Exactly the settings file and the hard link remain, so the write left no temporary file in
    // the folder.
    EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 2)
        << "no temporary file left";
    file.getParentDirectory().deleteRecursively();
}
