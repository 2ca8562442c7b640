// Strovia ZR4172 — the keyboard for an open overlay where the window system needs no help:
// the framework's own request is all there is, and nothing is to be given back.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/HostKeyboard.h"

namespace zr4172::hostKeyboard
{

void take (juce::Component& inside)
{
    if (auto* peer = inside.getPeer())
        peer->grabFocus();
}

void giveBack (juce::Component&) {}

} // namespace zr4172::hostKeyboard
