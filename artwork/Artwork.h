// Strovia ZR4172 — decoding the embedded pictures.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork/PictureTable.h"
#include "artwork/ScaledPicture.h"

#include <vector>

#include <juce_graphics/juce_graphics.h>

namespace zr4172::artwork
{

/** Decodes a compiled-in picture from its PNG bytes with juce::ImageFileFormat::loadFrom, at
    scale 1 (one picture pixel per window pixel, the sizes of the picture table) or 2 (drawn
    for screens of twice the density).

    The picture at scale 2 is exactly twice as wide and twice as tall as the one at scale 1,
    frame for frame: frame f of a strip is the rows f * frameHeight * 2 up to
    (f + 1) * frameHeight * 2, and a window pixel (x, y) of it is the picture pixels 2x, 2y
    to 2x + 1, 2y + 1. Both are drawn by the same code, not one scaled from the other. The 2x
    film strips are stored with their frames side by side (see storedLayout) so that their PNGs
    compress; they are stacked again here, at the cost of one copy, and no caller sees that.

    Every call decodes anew the one picture at the one scale asked for (there is no cache), so
    a window pays only for what it shows. A null image means the bytes are missing or not of
    their stored size, or the scale is not one of pictureScales. Message thread. */
juce::Image getImage (Picture picture, int scale = 1);

/** A dialog button's two-frame picture by its index (see buttonPicture), at a scale as getImage. */
juce::Image getButtonImage (int index, int scale = 1);

/** An alert icon picture by its index (see iconPicture), at a scale as getImage. */
juce::Image getIconImage (int index, int scale = 1);

/** A compiled-in picture at the density its screen needs, decoded when first drawn and drawn
    from its frames where its file stores them (no copy). A density decoded once is shared by
    every picture of the process that shows it (the plug-in windows of several instances, a
    window opened again while another is open) until releaseUnusedPictures finds it unused. */
ScaledPicture getPicture (Picture picture);
ScaledPicture getButtonPicture (int index);
ScaledPicture getIconPicture (int index);

/** Decodes pictures at a density into the shared ones, split between the calling thread and
    one more, so a window about to show them for the first time waits for about half the
    decoding. What is shared already is not decoded again. Message thread. */
void decodeAhead (const std::vector<Picture>& pictures, int density);

/** Lets go of the shared decoded pictures that no picture holds any more: a window calls it
    when it closes, so that a plug-in whose windows are closed holds none. Message thread. */
void releaseUnusedPictures();

} // namespace zr4172::artwork
