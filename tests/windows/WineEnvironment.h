// Strovia ZR4172 — what the Windows tests under Wine share: one Wine prefix for a test program,
// commands run to their end, and Linux paths as Windows programs see them.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstdlib>

/** The Wine prefix of a test program, in the temporary HOME the shared test main gave it, so
    that nothing here reaches the user's documents, settings or Wine set-up: one prefix for the
    whole program, as booting one takes longer than a case takes. Registered for every program
    that includes this header. */
struct WineEnvironment : ::testing::Environment
{
    /** The folder of the prefix and of the cases' own files. */
    static inline juce::File folder;

    void SetUp() override
    {
        const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        // Wine links the Windows user's documents to the Linux ones when there are some.
        ASSERT_TRUE (home.getChildFile ("Documents").createDirectory());
        folder = home.getChildFile ("wine");
        ASSERT_TRUE (folder.getChildFile ("prefix").createDirectory());
        ::setenv ("WINEPREFIX", folder.getChildFile ("prefix").getFullPathName().toRawUTF8(), 1);
        ::setenv ("WINEDEBUG", "-all", 1);
        ::setenv ("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
        // A server that stays between the runs spares each one its start-up; it goes by itself
        // half a minute after the last run, should this program end without its tear-down.
        ASSERT_EQ (run ({ "wineserver", "-p30" }, 30), 0) << lastOutput;
        ASSERT_EQ (run ({ "wineboot", "-i" }, 180), 0) << "wineboot: " << lastOutput;
    }

    void TearDown() override { run ({ "wineserver", "-k" }, 30); }

    /** What the last command wrote: everything, and its standard output alone. */
    static inline juce::String lastOutput, lastStandardOutput;

    /** Runs a command to its end with its output in files: Wine's helpers keep a pipe open long
        after the program has ended. The exit code, or -1 when it did not end in time. */
    static int run (const juce::StringArray& command, int seconds)
    {
        const auto log = folder.getChildFile ("output.txt"), errors = folder.getChildFile ("errors.txt");
        log.deleteFile();
        errors.deleteFile();
        juce::StringArray shell { "/bin/sh", "-c", "errors=$1; shift; exec \"$@\" > \"$0\" 2> \"$errors\"",
                                  log.getFullPathName(), errors.getFullPathName() };
        shell.addArray (command);
        juce::ChildProcess child;
        if (! child.start (shell, 0))
            return -1;
        const bool ended = child.waitForProcessToFinish (seconds * 1000);
        lastStandardOutput = log.loadFileAsString();
        lastOutput = lastStandardOutput + errors.loadFileAsString();
        if (! ended)
        {
            child.kill();
            return -1;
        }
        return static_cast<int> (child.getExitCode());
    }

    /** The Windows user's own folder in the prefix (drive_c/users/NAME, not Public). */
    static juce::File windowsUserFolder()
    {
        for (const auto& user :
             folder.getChildFile ("prefix/drive_c/users").findChildFiles (juce::File::findDirectories, false))
            if (user.getFileName() != "Public")
                return user;
        return {};
    }
};

inline ::testing::Environment* const wineEnvironment = ::testing::AddGlobalTestEnvironment (new WineEnvironment);

/** A Linux path as the Windows programs see it, on Wine's drive for the whole file system. */
inline juce::String windowsPath (const juce::File& file)
{
    return "Z:" + file.getFullPathName().replace ("/", "\\");
}
