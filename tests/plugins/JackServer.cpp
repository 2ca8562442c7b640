// Strovia ZR4172 — a JACK server for the hosts that play through JACK.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "JackServer.h"

#include "HostStage.h"
#include "ScreenDriver.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace hosts
{

namespace
{
const juce::File script (ZR4172_JACK_SERVER_SCRIPT);

/** A name no other server on the machine has: JACK's registry is the whole machine's. */
juce::String newServerName()
{
    static std::atomic<int> count { 0 };
    return "zr4172-" + juce::String (::getpid()) + "-" + juce::String (++count);
}
} // namespace

JackServer::JackServer() : name (newServerName())
{
    ::setenv ("JACK_DEFAULT_SERVER", name.toRawUTF8(), 1);
    ::setenv ("JACK_NO_AUDIO_RESERVATION", "1", 1);
    if (server.start ({ "bash", script.getFullPathName(), "run", name, "-r", "48000", "-p", "512" }, logFile ("jackd")))
        ready = screen::waitUntil ([] { return screen::run ({ "jack_lsp" }, 2000).contains ("system:"); }, 10000);
}

JackServer::~JackServer()
{
    // Time for the script to end the server and, should it have left its registry entry, to
    // start and stop one of the same name.
    server.stop (20000);
    ::unsetenv ("JACK_DEFAULT_SERVER");
}

juce::String JackServer::leftoversOf (const juce::String& serverName)
{
    return screen::run ({ "bash", script.getFullPathName(), "leftovers", serverName }).trim();
}

} // namespace hosts
