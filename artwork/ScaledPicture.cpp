// Strovia ZR4172 — a picture drawn from its 1x or its 2x pixels, whichever the screen needs.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork/ScaledPicture.h"

namespace zr4172
{

ScaledPicture::ScaledPicture (const juce::Image& image)
    : width (image.getWidth()), height (image.getHeight()), plain (image)
{
}

ScaledPicture::ScaledPicture (int widthInWindowPixels, int heightInWindowPixels, Loader loader)
    : width (widthInWindowPixels), height (heightInWindowPixels), load (std::move (loader))
{
}

int ScaledPicture::densityFor (juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f ? 2 : 1;
}

const juce::Image& ScaledPicture::imageAt (int density, int& pixelsPerWindowPixel) const
{
    pixelsPerWindowPixel = 1;
    if (plain.isValid() || ! load)
        return plain;

    const int slot = density > 1 ? 1 : 0;
    if (! tried[slot])
    {
        tried[slot] = true;
        decoded[slot] = load (slot + 1);
        // Only a picture of exactly the expected size is used at that density.
        if (decoded[slot].getWidth() != width * (slot + 1) || decoded[slot].getHeight() != height * (slot + 1))
            decoded[slot] = {};
    }

    if (decoded[slot].isValid())
    {
        pixelsPerWindowPixel = slot + 1;
        return decoded[slot];
    }
    return slot == 1 ? imageAt (1, pixelsPerWindowPixel) : decoded[0];
}

void ScaledPicture::drawArea (juce::Graphics& g, juce::Rectangle<int> source, juce::Rectangle<int> destination) const
{
    int k = 1;
    const auto& image = imageAt (densityFor (g), k);
    if (! image.isValid())
        return;
    g.drawImage (image, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 source.getX() * k, source.getY() * k, source.getWidth() * k, source.getHeight() * k);
}

juce::Colour ScaledPicture::getPixelAt (int x, int y) const
{
    int k = 1;
    const auto& image = imageAt (1, k);
    return image.isValid() ? image.getPixelAt (x * k, y * k) : juce::Colour();
}

} // namespace zr4172
