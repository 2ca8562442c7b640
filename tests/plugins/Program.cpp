// Strovia ZR4172 — a program a host test starts and ends: a host, an X server, a JACK server.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Program.h"

#include <csignal>

namespace hosts
{

bool Program::start (const juce::StringArray& command, const juce::File& log)
{
    // The shell tells its own process id, which the program keeps as it takes the shell's
    // place: the signal to end goes to the program itself.
    pidFile = log.withFileExtension ("pid");
    pidFile.deleteFile();
    juce::StringArray shell { "sh",
                              "-c",
                              "pid=$1; log=$2; shift 2; echo $$ >\"$pid\"; exec \"$@\" >\"$log\" 2>&1",
                              "sh",
                              pidFile.getFullPathName(),
                              log.getFullPathName() };
    shell.addArray (command);
    return process.start (shell, 0);
}

void Program::stop (int graceMs)
{
    if (! process.isRunning())
        return;
    if (const auto pid = pidFile.loadFileAsString().trim().getIntValue(); pid > 0)
    {
        ::kill (pid, SIGTERM);
        process.waitForProcessToFinish (graceMs);
    }
    if (process.isRunning())
        process.kill();
    process.waitForProcessToFinish (5000);
}

} // namespace hosts
