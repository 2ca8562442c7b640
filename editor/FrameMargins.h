// Strovia ZR4172 — what fills a host's frame where it is larger than the window's picture.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork/ScaledPicture.h"

#include <optional>

namespace zr4172
{

/** Some hosts frame the window wider or taller than asked (to fit their own tool bar). The
    margins right of and below the picture take the colour of the enclosure's outer edge,
    evened out: carrying each edge pixel across drew the paint grain out into streaks. */
class FrameMargins
{
public:
    /** Fills what of width × height the picture (drawn at the top-left corner) leaves. */
    void paint (juce::Graphics& g, const ScaledPicture& picture, int width, int height);

private:
    /** The mean of the picture's right column and bottom row, the edges a margin adjoins;
        worked out when first needed. */
    std::optional<juce::Colour> edgeColour;
};

} // namespace zr4172
