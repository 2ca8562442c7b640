// Strovia ZR4172 — where a fresh Ardour finds the VST2: in the folder the Debian package
// installs it to, with no folder set by the user.
// SPDX-License-Identifier: GPL-3.0-or-later

// Ardour 7 searches no folder of the user's home for Linux VSTs, only its own default folders
// (unless its settings or LXVST_PATH name others); it lists a new one only once scanned, and
// hides it while the VST3 of the same plug-in is installed. The system folder is stood in for
// in a private mount namespace, which only root can make: the machine's own is never touched.

#include <gtest/gtest.h>

#include "HostStage.h"

#include <unistd.h>

// Last: Xlib's macros clash with the framework's and gtest's names.
#include "ArdourSession.h"

using namespace hosts;

TEST (RealHosts, AFreshArdourListsTheVst2OnceWhereTheDebianPackageInstallsIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can stand in for /usr/lib/vst in a private mount namespace";
    const Stage stage ({ "ardour7-lua", "/usr/lib/ardour7/ardour-vst-scanner", "unshare" }, homeWithoutPlugins);
    if (stage.whyNot().isNotEmpty())
        GTEST_SKIP() << stage.whyNot();

    // Where tools/release/make-release.sh puts it, without the VST3: Ardour hides a VST2 behind
    // a VST3 it lists of the same maker and name, and its Lua interpreter lists hidden ones
    // too, so the list must hold no VST3 of ours. Ardour takes a cache written in the plug-in's
    // own second for stale: a package's files carry the older time they were built at.
    const juce::String systemFolder = "/usr/lib/vst";
    const auto installed =
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("package-files");
    const auto plugin = installed.getChildFile (vst2Library().getFileName());
    ASSERT_TRUE (installed.createDirectory() && vst2Library().copyFileTo (plugin));
    ASSERT_TRUE (plugin.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));

    ArdourSession ardour (juce::StringArray { "LXVST", "VST3" });
    ardour.systemFolders[systemFolder] = installed;
    juce::StringArray entries;
    ASSERT_EQ (ardour.listPlugins (entries), "");
    EXPECT_EQ (entries.joinIntoString ("\n"), "LXVST " + systemFolder + "/" + plugin.getFileName())
        << "Ardour's plug-in list, our VST2's and VST3's entries (\"FORMAT path\")";
}
