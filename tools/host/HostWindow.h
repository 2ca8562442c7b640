// Strovia ZR4172 — zr4172-host window: the plug-in's editor on the desktop, as a host shows it.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace zr4172::tools
{

/** The title of the host's window, by which tests find it on the screen. */
inline constexpr const char* hostWindowTitle = "zr4172-host window";

/** A value the host gives a parameter while the window shows, as automation played back does:
    `seconds` after the window opened, with nobody touching the window. */
struct WindowChange
{
    double seconds;
    int index;
    float value;
};

/** Shows the plug-in's editor in a window of the host's and runs the message loop until the
    window is closed (or the process is ended), making the changes at their times. */
int showEditorWindow (juce::AudioPluginInstance& plugin, const std::vector<WindowChange>& changes = {});

} // namespace zr4172::tools
