// Strovia ZR4172 — a picture drawn from its 1x or its 2x pixels, whichever the screen needs.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace zr4172
{

/** A picture of the window at two densities. Its size is in window pixels; where the screen
    shows more than one pixel per window pixel (a 2x desktop, a host's content scale, a larger
    window size) it is drawn from its 2x pixels, twice as wide and tall, else from its 1x ones.
    Each density is decoded the first time it is drawn and kept, so a window decodes only what it
    shows, at the density it shows it. A picture made from a plain image draws that image at
    every density. Message thread. */
class ScaledPicture
{
public:
    /** Decodes the picture at a density (1 or 2); a null image where there is none. */
    using Loader = std::function<juce::Image (int density)>;

    ScaledPicture() = default;
    /** One image for every density (implicit, so a plain image goes where a picture does). */
    ScaledPicture (const juce::Image& image);
    ScaledPicture (int widthInWindowPixels, int heightInWindowPixels, Loader loader);
    /** A film strip of `frames` frames stacked top to bottom (its size in window pixels as
        drawn), whose decoded pixels hold the frames in rows of columnsAt1x and columnsAt2x
        frames, left to right, top to bottom: drawn from where each frame lies, so a strip is
        never copied into the drawn layout first. */
    ScaledPicture (int widthInWindowPixels, int heightInWindowPixels, Loader loader, int frames, int columnsAt1x,
                   int columnsAt2x);

    bool isValid() const noexcept { return width > 0 && height > 0 && (plain.isValid() || static_cast<bool> (load)); }
    int getWidth() const noexcept { return width; }
    int getHeight() const noexcept { return height; }

    /** Draws the area `source` of the picture (window pixels) into `destination`, from the
        density the graphics context's screen pixels call for. */
    void drawArea (juce::Graphics& g, juce::Rectangle<int> source, juce::Rectangle<int> destination) const;
    void drawAt (juce::Graphics& g, int x, int y) const
    {
        drawArea (g, { 0, 0, width, height }, { x, y, width, height });
    }

    /** The colour of one window pixel at 1x, for what continues the picture's edge. */
    juce::Colour getPixelAt (int x, int y) const;

    /** The density a context draws at: 2 where one window pixel is more than one screen pixel. */
    static int densityFor (juce::Graphics& g);

private:
    /** The image used at a density (decoding it if needed) and its slot (0: 1x, 1: 2x); a
        null image where there is none at either. */
    const juce::Image& imageAt (int density, int& slot) const;
    /** Where an area lying inside one frame (window pixels, as drawn) is in the pixels of a
        slot; the area itself for a plain image. */
    juce::Rectangle<int> decodedArea (int slot, juce::Rectangle<int> source) const;
    juce::Point<int> decodedSize (int slot) const;

    int width = 0, height = 0;
    int frames = 1;
    int columns[2] { 1, 1 };
    juce::Image plain;
    Loader load;
    mutable juce::Image decoded[2];
    mutable bool tried[2] {};
};

} // namespace zr4172
