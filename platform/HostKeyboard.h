// Strovia ZR4172 — borrowing the keyboard from the host while an overlay is open.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zr4172::hostKeyboard
{

/** Moves the keyboard focus of the window system to the window that holds the component,
    remembering where it was, so that typed text and Return or Escape reach an open overlay
    of a plug-in window embedded in a host. Where the window already had the focus (the
    standalone app, or a host that handed it over) nothing is remembered. Message thread. */
void take (juce::Component& inside);

/** Gives the keyboard back to the host window that had it before take(), or to the host's
    top-level window when that one is gone, provided the plug-in's window still holds the
    focus; a user who has clicked into the host meanwhile keeps what they chose. Does
    nothing while another overlay of the same window is still modal. Message thread. */
void giveBack (juce::Component& inside);

} // namespace zr4172::hostKeyboard
