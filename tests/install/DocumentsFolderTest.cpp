// Strovia ZR4172 — the install scripts put presets and the manual where the plug-in looks:
// their documents folder against the framework's, for the ways user-dirs.dirs is written.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/PresetFolder.h"

#include <gtest/gtest.h>

namespace
{
/** The preset folder tools/install-common.sh works out, in the same home folder. */
juce::String scriptPresetFolder()
{
    juce::ChildProcess shell;
    const juce::StringArray command { "bash", "-c", "source \"$0\" && printf %s \"$preset_folder\"",
                                      ZR4172_SOURCE_DIR "/tools/install-common.sh" };
    if (! shell.start (command, juce::ChildProcess::wantStdOut))
        return "(bash did not start)";
    const auto output = shell.readAllProcessOutput();
    shell.waitForProcessToFinish (10000);
    return output;
}

struct Case
{
    const char* what;
    const char* userDirs;   // content of ~/.config/user-dirs.dirs; nullptr: no such file
    const char* folders[2]; // folders below HOME to create first
    const char* expected;   // the documents folder below HOME
};

const Case cases[] = {
    { "no user-dirs.dirs", nullptr, {}, "Documents" },
    { "moved, as xdg-user-dirs writes it",
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
      { "Dokumente" },
      "Dokumente" },
    { "moved to a folder that does not exist", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", {}, "Documents" },
    { "a name with spaces", "XDG_DOCUMENTS_DIR=\"$HOME/My Documents\"\n", { "My Documents" }, "My Documents" },
    { "no quotes, indented, spaces around =", "   XDG_DOCUMENTS_DIR = $HOME/Papers  \n", { "Papers" }, "Papers" },
    { "single quotes", "XDG_DOCUMENTS_DIR='$HOME/Single'\n", { "Single" }, "Single" },
    { "a commented-out line", "# XDG_DOCUMENTS_DIR=\"$HOME/Old\"\n", { "Old" }, "Documents" },
    { "the first existing of two",
      "XDG_DOCUMENTS_DIR=\"$HOME/Missing\"\nXDG_DOCUMENTS_DIR=\"$HOME/Second\"\n",
      { "Second" },
      "Second" },
    { "Windows line ends and a trailing slash", "XDG_DOCUMENTS_DIR=\"$HOME/Docs/\"\r\n", { "Docs" }, "Docs" },
    { "a tilde", "XDG_DOCUMENTS_DIR=\"~/Tilde\"\n", { "Tilde" }, "Tilde" },
    { "an empty value", "XDG_DOCUMENTS_DIR=\"\"\n", {}, "Documents" },
    { "a longer key that starts the same", "XDG_DOCUMENTS_DIR_OLD=\"$HOME/Prefix\"\n", { "Prefix" }, "Prefix" },
};
} // namespace

TEST (InstallScripts, FindThePresetFolderWhereThePluginLooks)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto config = home.getChildFile (".config/user-dirs.dirs");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        for (const auto& entry : juce::RangedDirectoryIterator (home, false, "*", juce::File::findDirectories))
            entry.getFile().deleteRecursively();
        if (c.userDirs != nullptr)
        {
            config.getParentDirectory().createDirectory();
            ASSERT_TRUE (config.replaceWithText (c.userDirs, false, false, nullptr));
        }
        for (const auto* folder : c.folders)
            if (folder != nullptr)
                home.getChildFile (folder).createDirectory();

        // The framework's rule, which the plug-in follows, and the script's must agree.
        const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        EXPECT_EQ (documents, home.getChildFile (c.expected));
        EXPECT_EQ (scriptPresetFolder(), zr4172::getPresetFolder().getFullPathName());
    }
}
