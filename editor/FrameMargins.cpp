// Strovia ZR4172 — what fills a host's frame where it is larger than the window's picture.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/FrameMargins.h"

namespace zr4172
{

void FrameMargins::paint (juce::Graphics& g, const ScaledPicture& picture, int width, int height)
{
    const int w = picture.getWidth(), h = picture.getHeight();
    // Nothing is drawn when the picture is invalid or already covers the frame, as a 500×300
    // picture in a 500×300 frame does.
    if (! picture.isValid() || (width <= w && height <= h))
        return;

    // Worked out on the first paint that needs margins, then kept.
    if (! edgeColour.has_value())
    {
        double sum[3] {};
        const auto add = [&sum] (juce::Colour c)
        {
            sum[0] += c.getRed();
            sum[1] += c.getGreen();
            sum[2] += c.getBlue();
        };
        for (int y = 0; y < h; ++y)
            add (picture.getPixelAt (w - 1, y));
        for (int x = 0; x < w; ++x)
            add (picture.getPixelAt (x, h - 1));
        // The divisor w + h counts every pixel added: h from the right column and w from the
        // bottom row, so the corner pixel counts twice.
        const auto mean = [&sum, n = static_cast<double> (w + h)] (int i)
        { return static_cast<juce::uint8> (juce::roundToInt (sum[i] / n)); };
        edgeColour = juce::Colour (mean (0), mean (1), mean (2));
    }

    g.setColour (*edgeColour);
    // The right strip spans the full height, bottom-right corner included, so the bottom strip
    // stops at the picture's width.
    g.fillRect (w, 0, juce::jmax (0, width - w), height);
    g.fillRect (0, h, w, juce::jmax (0, height - h));
}

} // namespace zr4172
