// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork/Artwork.h"
#include "Pictures.h"
#include "editor/WindowLayout.h"

#include <gtest/gtest.h>

using zr4172::artwork::getInfo;
using zr4172::artwork::Picture;
using zr4172::artwork::pictureTable;

using zr4172::test::samePixels;

namespace
{
juce::String nameOf (const zr4172::artwork::PictureInfo& info)
{
    return juce::String (info.fileName.data(), info.fileName.size());
}

juce::Image frameOf (const juce::Image& strip, const zr4172::artwork::PictureInfo& info, int frame)
{
    return strip.getClippedImage ({ 0, frame * info.frameHeight(), info.width, info.frameHeight() });
}

float brightness (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            sum += image.getPixelAt (x, y).getPerceivedBrightness();
    return (float) (sum / (double) (area.getWidth() * area.getHeight()));
}

/** How strongly the warmest pixel of the image glows: red above blue, which a lit lamp shows
    and an unlit one, the teal paint and the grey metal do not. */
int warmestGlow (const juce::Image& image)
{
    int warmest = -255;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            warmest = juce::jmax (warmest, (int) image.getPixelAt (x, y).getRed() - (int) image.getPixelAt (x, y).getBlue());
    return warmest;
}

/** Alpha of every pixel inside area (when inside is true) or outside it. */
bool alphaEverywhere (const juce::Image& image, juce::Rectangle<int> area, bool inside, juce::uint8 alpha)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (area.contains (x, y) == inside && image.getPixelAt (x, y).getAlpha() != alpha)
                return false;
    return true;
}
} // namespace

TEST (Artwork, EveryPictureDecodesAtItsTableSize)
{
    for (const auto& info : pictureTable)
    {
        const auto image = zr4172::artwork::getImage (info.picture);
        ASSERT_TRUE (image.isValid()) << nameOf (info);
        EXPECT_EQ (image.getWidth(), info.width) << nameOf (info);
        EXPECT_EQ (image.getHeight(), info.height) << nameOf (info);
        EXPECT_EQ (image.getHeight() % info.frames, 0) << nameOf (info);
        EXPECT_EQ (image.hasAlphaChannel(), info.hasAlpha) << nameOf (info);
    }
}

TEST (Artwork, FrameSizesMatchTheControlBoundsOfTheWindow)
{
    struct Bounds { Picture picture; int w; int h; };
    const Bounds controls[] = {
        { Picture::fileButton, 58, 26 },   { Picture::previousArrow, 29, 26 }, { Picture::nextArrow, 29, 26 },
        { Picture::abSelector, 62, 23 },   { Picture::copyAToB, 75, 25 },      { Picture::copyBToA, 75, 25 },
        { Picture::footswitch, 90, 99 },   { Picture::stereoButton, 54, 22 },  { Picture::syncButton, 54, 22 },
        { Picture::typeLever, 48, 80 },    { Picture::rateKnob, 73, 72 },      { Picture::rateSyncKnob, 73, 72 },
        { Picture::depthKnob, 73, 72 },    { Picture::feedbackKnob, 56, 54 },  { Picture::mixKnob, 73, 72 },
        { Picture::levelKnob, 73, 72 },    { Picture::background, 325, 454 },  { Picture::about, 325, 455 },
        { Picture::okButton, 132, 51 },    { Picture::cancelButton, 132, 51 }, { Picture::saveButton, 132, 51 },
        { Picture::newFolderButton, 132, 51 },
    };
    for (const auto& c : controls)
    {
        const auto& info = getInfo (c.picture);
        EXPECT_EQ (info.width, c.w) << nameOf (info);
        EXPECT_EQ (info.frameHeight(), c.h) << nameOf (info);
    }
}

TEST (Artwork, StripsJoinTheBackgroundWithoutASeam)
{
    // The outermost pixel ring of every frame is the background exactly, where the window
    // layout places the control.
    const auto background = zr4172::artwork::getImage (Picture::background);
    for (const auto& c : zr4172::layout::windowChildren)
    {
        if (! c.hasPicture || c.action == zr4172::layout::Action::overlay)
            continue;

        for (const auto picture : { c.picture, c.secondPicture })
        {
            const auto& info = getInfo (picture);
            const auto strip = zr4172::artwork::getImage (picture);
            for (int frame = 0; frame < info.frames; ++frame)
            {
                const auto image = frameOf (strip, info, frame);
                for (int y = 0; y < info.frameHeight(); ++y)
                {
                    for (int x = 0; x < info.width; ++x)
                    {
                        if (x != 0 && y != 0 && x != info.width - 1 && y != info.frameHeight() - 1)
                            continue;
                        ASSERT_EQ (image.getPixelAt (x, y).getARGB(), background.getPixelAt (c.x + x, c.y + y).getARGB())
                            << nameOf (info) << " frame " << frame << " at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST (Artwork, EveryFrameOfAStripDiffersFromTheNext)
{
    for (const auto& info : pictureTable)
    {
        const auto strip = zr4172::artwork::getImage (info.picture);
        for (int frame = 1; frame < info.frames; ++frame)
            EXPECT_FALSE (samePixels (frameOf (strip, info, frame - 1), frameOf (strip, info, frame)))
                << nameOf (info) << " frames " << frame - 1 << " and " << frame;
    }
}

TEST (Artwork, LampsLightOnTheOnFrames)
{
    struct Lamp { Picture picture; int off; int on; };
    const Lamp lamps[] = { { Picture::footswitch, 0, 2 }, { Picture::footswitch, 1, 3 },
                           { Picture::stereoButton, 0, 1 }, { Picture::syncButton, 0, 1 } };
    for (const auto& lamp : lamps)
    {
        const auto& info = getInfo (lamp.picture);
        const auto strip = zr4172::artwork::getImage (lamp.picture);
        EXPECT_GT (warmestGlow (frameOf (strip, info, lamp.on)), warmestGlow (frameOf (strip, info, lamp.off)) + 60)
            << nameOf (info);
    }
}

TEST (Artwork, PresetNameFieldIsLightForItsBlackText)
{
    EXPECT_GT (brightness (zr4172::artwork::getImage (Picture::background), { 70, 6, 186, 20 }), 0.6f);
}

TEST (Artwork, OverlayPicturesAreTransparentWhereTheWindowShowsThrough)
{
    const auto alertPanel = zr4172::artwork::getImage (Picture::alertPanel);
    EXPECT_TRUE (alphaEverywhere (alertPanel, { 0, 84, 325, 293 }, true, 255));
    EXPECT_TRUE (alphaEverywhere (alertPanel, { 0, 84, 325, 293 }, false, 0));

    const auto browserPanel = zr4172::artwork::getImage (Picture::browserPanel);
    EXPECT_TRUE (alphaEverywhere (browserPanel, { 0, 5, 325, 449 }, true, 255));
    EXPECT_TRUE (alphaEverywhere (browserPanel, { 0, 5, 325, 449 }, false, 0));

    // The icons keep to their place; their soft shadow may reach a few pixels beyond it.
    for (auto icon : { Picture::warningIcon, Picture::errorIcon })
    {
        const auto image = zr4172::artwork::getImage (icon);
        EXPECT_TRUE (alphaEverywhere (image, { 136, 109, 54, 50 }, false, 0));
        EXPECT_EQ (image.getPixelAt (162, 140).getAlpha(), 255);
    }

    const auto title = zr4172::artwork::getImage (Picture::titleSaveAs);
    EXPECT_TRUE (alphaEverywhere (title, { 0, 0, 325, 52 }, false, 0));
    EXPECT_GT (brightness (title, { 100, 14, 125, 30 }), 0.0f);
}

TEST (Artwork, ButtonAndIconIndicesPickTheirPictures)
{
    const std::pair<int, Picture> buttons[] = { { 1, Picture::okButton },     { 2, Picture::okButton },
                                                { 3, Picture::cancelButton }, { 4, Picture::cancelButton },
                                                { 5, Picture::saveButton },   { 8, Picture::newFolderButton },
                                                { 0, Picture::okButton },     { 6, Picture::okButton },
                                                { 7, Picture::okButton },     { 9, Picture::okButton },
                                                { -1, Picture::okButton } };
    for (const auto& [index, picture] : buttons)
        EXPECT_TRUE (samePixels (zr4172::artwork::getButtonImage (index), zr4172::artwork::getImage (picture))) << index;

    const std::pair<int, Picture> icons[] = { { 4, Picture::errorIcon }, { 1, Picture::warningIcon },
                                              { 0, Picture::warningIcon }, { 5, Picture::warningIcon } };
    for (const auto& [index, picture] : icons)
        EXPECT_TRUE (samePixels (zr4172::artwork::getIconImage (index), zr4172::artwork::getImage (picture))) << index;

    EXPECT_FALSE (samePixels (zr4172::artwork::getImage (Picture::okButton), zr4172::artwork::getImage (Picture::cancelButton)));
    EXPECT_FALSE (samePixels (zr4172::artwork::getImage (Picture::warningIcon), zr4172::artwork::getImage (Picture::errorIcon)));
}
