// Strovia ZR4172 — a JACK server for the hosts that play through JACK.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Program.h"

namespace hosts
{

/** A JACK server with the dummy back end under a name of its own, which the hosts started
    while it runs find through JACK_DEFAULT_SERVER. It is run by tests/plugins/jack-server.sh,
    which leaves nothing in JACK's shared registry however the server ends, this program's end
    at a test's timeout included (see there why that matters). */
class JackServer
{
public:
    JackServer();
    ~JackServer();
    JackServer (const JackServer&) = delete;
    JackServer& operator= (const JackServer&) = delete;

    const juce::String name;
    /** True once the server runs and takes clients. */
    bool ready = false;

    /** What JACK keeps of a server of that name, one thing a line: its entry in the registry,
        its files in /dev/shm. Empty when nothing. */
    static juce::String leftoversOf (const juce::String& serverName);

private:
    Program server;
};

} // namespace hosts
