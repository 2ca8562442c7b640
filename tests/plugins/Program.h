// Strovia ZR4172 — a program a host test starts and ends: a host, an X server, a JACK server.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_core/juce_core.h>

namespace hosts
{

/** A program of ours, its output in a log file, ended with the test. */
class Program
{
public:
    Program() = default;
    Program (const juce::StringArray& command, const juce::File& log) { start (command, log); }
    ~Program() { stop(); }
    Program (const Program&) = delete;
    Program& operator= (const Program&) = delete;

    bool start (const juce::StringArray& command, const juce::File& log);
    bool isRunning() { return process.isRunning(); }

    /** Asks the program to end, and kills it if it has not ended within graceMs: a program
        given the time to end leaves nothing of its own behind (a JACK server its registry
        entry). */
    void stop (int graceMs = 2000);

private:
    juce::ChildProcess process;
    juce::File pidFile;
};

} // namespace hosts
