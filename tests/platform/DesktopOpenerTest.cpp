// Strovia ZR4172 — the desktop's opener: missing, working, failing, unable to run.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DesktopOpener.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <cstdlib>

using zr4172::DesktopOpener;
using zr4172::test::pumpUntil;

// Each case sets up a folder at the front of PATH with a script named xdg-open, or with nothing
// for the first case. It then checks two things: what open returns at once, and whether the
// failure callback runs later.
TEST (DesktopOpener, SaysWhenThereIsNoOpenerOrItFails)
{
    const auto oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    const auto bin = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("opener-bin");
    bin.createDirectory();
    const auto opener = bin.getChildFile ("xdg-open");
    const auto received = bin.getChildFile ("received");
    // Overwrites PATH for the whole process; the original is put back right after open.
    const auto usePath = [] (const juce::String& path) { ::setenv ("PATH", path.toRawUTF8(), 1); };

    struct Case
    {
        const char* script;
        bool present;
        bool started;
        bool failsLater;
        const char* what;
    };
    // Only the missing opener gives started false; the failing scripts still start, and their
    // failure is reported through the callback.
    const Case cases[] = {
        { nullptr, false, false, false, "no opener on the PATH" },
        // It writes aside and renames, so the test never reads the file half written.
        { "#!/bin/sh\nd=\"$(dirname \"$0\")\"\nprintf '%s' \"$1\" > \"$d/part\" && mv \"$d/part\" "
          "\"$d/received\"\nexit 0\n",
          true, true, false, "an opener that works" },
        { "#!/bin/sh\nexit 3\n", true, true, true, "an opener that finds no program" },
        { "#!/no/such/interpreter\n", true, true, true, "an opener that cannot run" },
    };
    for (const auto& c : cases)
    {
        opener.deleteFile();
        received.deleteFile();
        if (c.present)
        {
            ASSERT_TRUE (opener.replaceWithText (c.script, false, false, "\n"));
            ASSERT_TRUE (opener.setExecutePermission (true));
        }
        // /usr/bin and /bin stay on the path so the working script can still find dirname and mv.
        usePath (bin.getFullPathName() + ":/usr/bin:/bin");

        DesktopOpener desktop;
        bool failed = false;
        const bool started = desktop.open ("/some/Manual.pdf", [&failed] { failed = true; });
        usePath (oldPath);
        EXPECT_EQ (started, c.started) << c.what;
        if (started)
        {
            // Pumps messages for up to 3000 ms until either the callback has run or the working
            // script has renamed its output into place.
            ASSERT_TRUE (pumpUntil ([&] { return failed || received.existsAsFile(); }, 3000)) << c.what;
        }
        EXPECT_EQ (failed, c.failsLater) << c.what;
        // Only the working script writes the file. printf '%s' adds no newline, so the file holds
        // exactly the path passed to open.
        if (c.present && ! c.failsLater)
        {
            EXPECT_EQ (received.loadFileAsString(), "/some/Manual.pdf");
        }
    }
    bin.deleteRecursively();
}
