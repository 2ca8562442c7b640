// SPDX-License-Identifier: GPL-3.0-or-later
// Strovia ZR4172 — decoding the embedded pictures.
#pragma once

#include "artwork/PictureTable.h"

#include <juce_graphics/juce_graphics.h>

namespace zr4172::artwork
{

/** Decodes a compiled-in picture from its PNG bytes with juce::ImageFileFormat::loadFrom.
    Every call decodes anew (there is no cache); a null image means the bytes are missing.
    Message thread. */
juce::Image getImage (Picture picture);

/** A dialog button's two-frame picture by its index (see buttonPicture). */
juce::Image getButtonImage (int index);

/** An alert icon picture by its index (see iconPicture). */
juce::Image getIconImage (int index);

} // namespace zr4172::artwork
