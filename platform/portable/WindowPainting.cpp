// Strovia ZR4172 — where the window system asks for every repaint itself, nothing to do.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WindowPainting.h"

namespace zr4172::windowPainting
{

void standInForVBlank (juce::Component&) {}

} // namespace zr4172::windowPainting
