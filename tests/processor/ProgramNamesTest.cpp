// Strovia ZR4172 — the program names hosts read from any thread: a replaced table is freed
// once no reader can hold it, and not before.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/ProgramBank.h"

#include <gtest/gtest.h>

#include <thread>

namespace zr4172
{
/** A host thread caught inside a name read (counted in, not yet out), and the tables a rename
    has replaced but not freed yet. A friend of ProgramNames; nothing of the plug-in uses it. */
struct ProgramNamesProbe
{
    static void enterRead (const ProgramNames& names) { names.readers.fetch_add (1); }
    static void leaveRead (const ProgramNames& names) { names.readers.fetch_sub (1); }
    static size_t tablesNotFreed (const ProgramNames& names) { return names.retired.size(); }
};
} // namespace zr4172

using zr4172::ProgramNames;
using zr4172::ProgramNamesProbe;

// Readers that have come and gone, on this thread and on others, hold nothing: the next rename
// frees every table replaced so far, however many reads there were.
TEST (ProgramNames, ReadsThatAreOverLeaveNoTableUnfreed)
{
    ProgramNames names;
    names.set (0, 0, "First");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (names.get (0, 0), "First");
    std::thread host (
        [&names]
        {
            for (int i = 0; i < 100; ++i)
                juce::ignoreUnused (names.get (i % 12, i % 2));
        });
    host.join();

    names.set (0, 0, "Second");
    names.set (1, 1, "Third");
    EXPECT_EQ (ProgramNamesProbe::tablesNotFreed (names), 0u);
    EXPECT_EQ (names.get (0, 0), "Second");
    EXPECT_EQ (names.get (1, 1), "Third");
}

// A single reader inside may still copy from the table it took: no rename frees that table (or
// any replaced after it) until the reader has left.
TEST (ProgramNames, ATableIsNotFreedWhileOneReaderIsInside)
{
    ProgramNames names;
    ProgramNamesProbe::enterRead (names);
    names.set (0, 0, "First");
    names.set (0, 0, "Second");
    EXPECT_EQ (ProgramNamesProbe::tablesNotFreed (names), 2u) << "freed under a reader";

    ProgramNamesProbe::leaveRead (names);
    names.set (0, 0, "Third");
    EXPECT_EQ (ProgramNamesProbe::tablesNotFreed (names), 0u);
    EXPECT_EQ (names.get (0, 0), "Third");
}
