// Strovia ZR4172 — a picture drawn from its 1x or its 2x pixels, whichever the screen needs.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork/ScaledPicture.h"

namespace zr4172
{

// The picture's size is the image's own pixel size; `frames` and `columns` keep their defaults, so
// decodedArea only multiplies by 1.
ScaledPicture::ScaledPicture (const juce::Image& image)
    : width (image.getWidth()), height (image.getHeight()), plain (image)
{
}

ScaledPicture::ScaledPicture (int widthInWindowPixels, int heightInWindowPixels, Loader loader)
    : width (widthInWindowPixels), height (heightInWindowPixels), load (std::move (loader))
{
}

// Builds the plain loader picture first, then keeps the frame split only if every check passes.
ScaledPicture::ScaledPicture (int widthInWindowPixels, int heightInWindowPixels, Loader loader, int numFrames,
                              int columnsAt1x, int columnsAt2x)
    : ScaledPicture (widthInWindowPixels, heightInWindowPixels, std::move (loader))
{
    // A split that does not divide the height, or a zero column count, leaves the picture as one
    // frame of one column, so decodedSize never divides by zero.
    if (numFrames > 0 && heightInWindowPixels % numFrames == 0 && columnsAt1x > 0 && columnsAt2x > 0)
    {
        frames = numFrames;
        columns[0] = columnsAt1x;
        columns[1] = columnsAt2x;
    }
}

int ScaledPicture::densityFor (juce::Graphics& g)
{
    // Any factor above 1, such as 1.25 or 1.5, already selects the 2x pixels.
    return g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f ? 2 : 1;
}

juce::Point<int> ScaledPicture::decodedSize (int slot) const
{
    // Slot 0 is density 1 and slot 1 is density 2, so k is the density. For example, 101 frames of
    // 73 by 72 at 5 columns in slot 1 give 21 rows, which makes 730 by 3024.
    const int k = slot + 1;
    const int rows = (frames + columns[slot] - 1) / columns[slot];
    return { width * columns[slot] * k, height / frames * rows * k };
}

const juce::Image& ScaledPicture::imageAt (int density, int& slot) const
{
    slot = 0;
    if (plain.isValid() || ! load)
        return plain;

    const int wanted = density > 1 ? 1 : 0;
    // `tried` makes each density load once, even when the load fails, so a missing 2x file is not
    // decoded again on every draw.
    if (! tried[wanted])
    {
        tried[wanted] = true;
        decoded[wanted] = load (wanted + 1);
        // Only a picture of exactly the expected size is used at that density.
        if (decoded[wanted].isValid()
            && juce::Point<int> (decoded[wanted].getWidth(), decoded[wanted].getHeight()) != decodedSize (wanted))
            decoded[wanted] = {};
    }

    if (decoded[wanted].isValid())
    {
        slot = wanted;
        return decoded[wanted];
    }
    // A failed 2x falls back to 1x through the same path. A failed 1x returns the null decoded[0].
    return wanted == 1 ? imageAt (1, slot) : decoded[0];
}

juce::Rectangle<int> ScaledPicture::decodedArea (int slot, juce::Rectangle<int> source) const
{
    const int k = plain.isValid() ? 1 : slot + 1;
    if (frames <= 1 || plain.isValid())
        return source * k;

    const int frameHeight = height / frames;
    // The frame comes from the area's top edge and is clamped so that an area below the strip
    // still maps into the last frame.
    const int frame = juce::jlimit (0, frames - 1, source.getY() / frameHeight);
    // For example, frame 7 at 5 columns, 73 wide and 72 tall, starts at (146, 72). In slot 1 this
    // becomes (292, 144) after the scaling by k.
    const juce::Point<int> origin { frame % columns[slot] * width, frame / columns[slot] * frameHeight };
    return (source.translated (0, -frame * frameHeight) + origin) * k;
}

void ScaledPicture::drawArea (juce::Graphics& g, juce::Rectangle<int> source, juce::Rectangle<int> destination) const
{
    int slot = 0;
    const auto& image = imageAt (densityFor (g), slot);
    if (! image.isValid() || source.isEmpty())
        return;

    // An area across frames (a whole strip) is drawn frame by frame, each from where it lies.
    const int frameHeight = plain.isValid() || frames <= 1 ? height : height / frames;
    // Using bottom minus one keeps an area that ends exactly on a frame boundary from drawing the
    // next frame.
    const int firstFrame = source.getY() / frameHeight, lastFrame = (source.getBottom() - 1) / frameHeight;
    for (int frame = firstFrame; frame <= lastFrame; ++frame)
    {
        const auto part = source.getIntersection ({ 0, frame * frameHeight, width, frameHeight });
        if (part.isEmpty())
            continue;
        // The destination part in proportion, for a destination of another size than the source.
        const auto sx = static_cast<double> (destination.getWidth()) / source.getWidth();
        const auto sy = static_cast<double> (destination.getHeight()) / source.getHeight();
        const auto to = juce::Rectangle<double> (destination.getX() + (part.getX() - source.getX()) * sx,
                                                 destination.getY() + (part.getY() - source.getY()) * sy,
                                                 part.getWidth() * sx, part.getHeight() * sy)
                            .toNearestInt();
        const auto from = decodedArea (slot, part);
        g.drawImage (image, to.getX(), to.getY(), to.getWidth(), to.getHeight(), from.getX(), from.getY(),
                     from.getWidth(), from.getHeight());
    }
}

juce::Colour ScaledPicture::getPixelAt (int x, int y) const
{
    int slot = 0;
    // Density 1 always reads the 1x pixels; it never falls back to 2x.
    const auto& image = imageAt (1, slot);
    if (! image.isValid())
        return {};
    const auto at = decodedArea (slot, { x, y, 1, 1 });
    return image.getPixelAt (at.getX(), at.getY());
}

} // namespace zr4172
