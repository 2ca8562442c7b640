// Strovia ZR4172 — test strips whose frames can be told apart, and reading back what a
// control drew.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Pictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

namespace zr4172::test
{

/** A distinct opaque colour for every frame index up to 127. */
inline juce::Colour frameColour (int frame)
{
    return juce::Colour ((juce::uint8) (frame * 2), (juce::uint8) (255 - frame), (juce::uint8) ((frame * 97) % 256));
}

/** A strip of `frames` frames of width × frameHeight, each filled with its frameColour. */
inline juce::Image makeStrip (int width, int frameHeight, int frames)
{
    juce::Image strip (juce::Image::RGB, width, frameHeight * frames, true);
    juce::Graphics g (strip);
    for (int i = 0; i < frames; ++i)
    {
        g.setColour (frameColour (i));
        g.fillRect (0, i * frameHeight, width, frameHeight);
    }
    return strip;
}

/** The frame whose colour is nearest to the pixel at (x, y), or -1 where nothing was drawn. */
inline int frameAt (const juce::Image& image, int x, int y, int frames)
{
    const auto pixel = image.getPixelAt (x, y);
    if (pixel.getAlpha() == 0)
        return -1;

    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < frames; ++i)
    {
        const auto c = frameColour (i);
        const auto dr = (int) c.getRed() - (int) pixel.getRed();
        const auto dg = (int) c.getGreen() - (int) pixel.getGreen();
        const auto db = (int) c.getBlue() - (int) pixel.getBlue();
        const auto distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

/** The frame drawn at the component's centre. */
inline int drawnFrame (juce::Component& component, int frames)
{
    const auto image = snapshot (component);
    return frameAt (image, image.getWidth() / 2, image.getHeight() / 2, frames);
}

inline bool drewNothing (juce::Component& component)
{
    const auto image = snapshot (component);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

/** A left-button mouse event at position on component, as the framework delivers it. */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::Point<float> downPosition, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             downPosition,
             now,
             1,
             dragged };
}

} // namespace zr4172::test
