// Strovia ZR4172 — what a user does in the plug-in's window in any host, each step with what
// must follow from it: the gtest checks every host test makes the same way.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_core/juce_core.h>

// Last: Xlib's macros clash with the framework's and gtest's names.
#include "ScreenDriver.h"

namespace hosts
{

/** Where the plug-in keeps the window size chosen, in the stage's HOME (which has no
    XDG_CONFIG_HOME of another place). */
juce::File settingsFile();

/** The typing a user does to save a preset and make a folder, checked in the preset folder:
    the save browser's name box, the new-folder box, the browser closed again with Escape and
    the keyboard back with the host. host: the host's name, in messages, file and folder names. */
void typeIntoTheOverlays (screen::PluginWindow& window, const juce::String& host);

/** Window Size 200 % and back to 100 % in a host, as a user picks them: the window and the
    host's frame at each size, the choice kept at 200 % and forgotten at 100 %, and no black in
    the frame after shrinking. The window must show at 100 % when called. */
void changeWindowSizeIn (const juce::String& host);

/** Closes a window through the window manager, as its close button does. */
void closeWindow (const juce::String& id);

/** The lines of a log that report an X error. */
int xErrorLinesIn (const juce::File& log);

} // namespace hosts
