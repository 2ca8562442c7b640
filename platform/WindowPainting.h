// Strovia ZR4172 — getting a window's pending repaints onto the screen where the window system
// does not ask for them.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zr4172::windowPainting
{

/** The vertical-blank signal's stand-in, called on every tick of the window's poll. The
    framework's Windows windows put their repaints on screen at the display's vertical-blank
    signal, which Wine does not give: there a window would stop redrawing after its first
    paint, so this paints what is pending. Does nothing anywhere else. Message thread. */
void standInForVBlank (juce::Component& window);

} // namespace zr4172::windowPainting
