// Strovia ZR4172 — zr4172-host window: the plug-in's editor on the desktop, as a host shows it.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace zr4172::tools
{

/** The title of the host's window, by which tests find it on the screen. */
inline constexpr const char* hostWindowTitle = "zr4172-host window";

/** Shows the plug-in's editor in a window of the host's and runs the message loop until the
    window is closed (or the process is ended). */
int showEditorWindow (juce::AudioPluginInstance& plugin);

} // namespace zr4172::tools
