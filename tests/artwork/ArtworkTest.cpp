// Strovia ZR4172 — the embedded pictures: their sizes, frames and seams, their 2x twins, their
// stored layouts, and which twin a screen is drawn from.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork/Artwork.h"
#include "artwork/StoredLayout.h"
#include "Pictures.h"
#include "layout/WindowLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

using zr4172::artwork::getInfo;
using zr4172::artwork::Picture;
using zr4172::artwork::pictureScales;
using zr4172::artwork::pictureTable;
using zr4172::artwork::storedLayout;

using zr4172::test::samePixels;

namespace
{
juce::String nameOf (const zr4172::artwork::PictureInfo& info)
{
    return juce::String (info.fileName.data(), info.fileName.size());
}

juce::String nameOf (const zr4172::artwork::PictureInfo& info, int scale)
{
    return zr4172::artwork::fileNameAt (info, scale);
}

juce::Image frameOf (const juce::Image& strip, const zr4172::artwork::PictureInfo& info, int frame, int scale = 1)
{
    return strip.getClippedImage (
        { 0, frame * info.frameHeight() * scale, info.width * scale, info.frameHeight() * scale });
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
            warmest =
                juce::jmax (warmest, (int) image.getPixelAt (x, y).getRed() - (int) image.getPixelAt (x, y).getBlue());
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
    // At 2x every size of the table doubles.
    for (const auto scale : pictureScales)
    {
        for (const auto& info : pictureTable)
        {
            const auto image = zr4172::artwork::getImage (info.picture, scale);
            ASSERT_TRUE (image.isValid()) << nameOf (info, scale);
            EXPECT_EQ (image.getWidth(), info.width * scale) << nameOf (info, scale);
            EXPECT_EQ (image.getHeight(), info.height * scale) << nameOf (info, scale);
            EXPECT_EQ (image.getHeight() % info.frames, 0) << nameOf (info, scale);
            EXPECT_EQ (image.hasAlphaChannel(), info.hasAlpha) << nameOf (info, scale);
        }
    }
}

TEST (Artwork, TheOneTimePictureIsTheDefaultAndNoOtherScaleDecodes)
{
    for (const auto& info : pictureTable)
    {
        EXPECT_TRUE (samePixels (zr4172::artwork::getImage (info.picture), zr4172::artwork::getImage (info.picture, 1)))
            << nameOf (info);
        for (const auto scale : { -1, 0, 3, 4 })
            EXPECT_FALSE (zr4172::artwork::getImage (info.picture, scale).isValid())
                << nameOf (info) << " at " << scale;
    }
    EXPECT_FALSE (zr4172::artwork::getButtonImage (1, 3).isValid());
    EXPECT_FALSE (zr4172::artwork::getIconImage (4, 0).isValid());
}

TEST (Artwork, FrameSizesMatchTheControlBoundsOfTheWindow)
{
    struct Bounds
    {
        Picture picture;
        int w;
        int h;
    };
    const Bounds controls[] = {
        { Picture::fileButton, 58, 26 },       { Picture::previousArrow, 29, 26 }, { Picture::nextArrow, 29, 26 },
        { Picture::abSelector, 62, 23 },       { Picture::copyAToB, 75, 25 },      { Picture::copyBToA, 75, 25 },
        { Picture::footswitch, 90, 99 },       { Picture::stereoButton, 54, 22 },  { Picture::syncButton, 54, 22 },
        { Picture::typeLever, 48, 80 },        { Picture::rateKnob, 73, 72 },      { Picture::rateSyncKnob, 73, 72 },
        { Picture::depthKnob, 73, 72 },        { Picture::feedbackKnob, 56, 54 },  { Picture::mixKnob, 73, 72 },
        { Picture::levelKnob, 73, 72 },        { Picture::background, 325, 454 },  { Picture::about, 325, 455 },
        { Picture::okButton, 132, 51 },        { Picture::cancelButton, 132, 51 }, { Picture::saveButton, 132, 51 },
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
    // The outermost ring of window pixels of every frame is the background exactly, where the
    // window layout places the control: one picture pixel wide at 1x, two at 2x.
    for (const auto scale : pictureScales)
    {
        const auto background = zr4172::artwork::getImage (Picture::background, scale);
        for (const auto& c : zr4172::layout::windowChildren)
        {
            if (! c.hasPicture || c.action == zr4172::layout::Action::overlay)
                continue;

            for (const auto picture : { c.picture, c.secondPicture })
            {
                const auto& info = getInfo (picture);
                const auto strip = zr4172::artwork::getImage (picture, scale);
                const auto width = info.width * scale, height = info.frameHeight() * scale;
                for (int frame = 0; frame < info.frames; ++frame)
                {
                    const auto image = frameOf (strip, info, frame, scale);
                    for (int y = 0; y < height; ++y)
                    {
                        for (int x = 0; x < width; ++x)
                        {
                            if (juce::jmin (juce::jmin (x, width - 1 - x), juce::jmin (y, height - 1 - y)) >= scale)
                                continue;
                            ASSERT_EQ (image.getPixelAt (x, y).getARGB(),
                                       background.getPixelAt (c.x * scale + x, c.y * scale + y).getARGB())
                                << nameOf (info, scale) << " frame " << frame << " at " << x << ", " << y;
                        }
                    }
                }
            }
        }
    }
}

TEST (Artwork, EveryFrameOfAStripDiffersFromTheNext)
{
    for (const auto scale : pictureScales)
    {
        for (const auto& info : pictureTable)
        {
            const auto strip = zr4172::artwork::getImage (info.picture, scale);
            for (int frame = 1; frame < info.frames; ++frame)
                EXPECT_FALSE (samePixels (frameOf (strip, info, frame - 1, scale), frameOf (strip, info, frame, scale)))
                    << nameOf (info, scale) << " frames " << frame - 1 << " and " << frame;
        }
    }
}

TEST (Artwork, LampsLightOnTheOnFrames)
{
    struct Lamp
    {
        Picture picture;
        int off;
        int on;
    };
    const Lamp lamps[] = { { Picture::footswitch, 0, 2 },
                           { Picture::footswitch, 1, 3 },
                           { Picture::stereoButton, 0, 1 },
                           { Picture::syncButton, 0, 1 } };
    for (const auto scale : pictureScales)
    {
        for (const auto& lamp : lamps)
        {
            const auto& info = getInfo (lamp.picture);
            const auto strip = zr4172::artwork::getImage (lamp.picture, scale);
            EXPECT_GT (warmestGlow (frameOf (strip, info, lamp.on, scale)),
                       warmestGlow (frameOf (strip, info, lamp.off, scale)) + 60)
                << nameOf (info, scale);
        }
    }
}

TEST (Artwork, PresetNameFieldIsLightForItsBlackText)
{
    for (const auto scale : pictureScales)
        EXPECT_GT (brightness (zr4172::artwork::getImage (Picture::background, scale),
                               juce::Rectangle<int> (70, 6, 186, 20) * scale),
                   0.6f)
            << "at " << scale << "x";
}

TEST (Artwork, OverlayPicturesAreTransparentWhereTheWindowShowsThrough)
{
    for (const auto scale : pictureScales)
    {
        SCOPED_TRACE (juce::String (scale) + "x");
        const auto at = [scale] (juce::Rectangle<int> windowArea) { return windowArea * scale; };

        const auto alertPanel = zr4172::artwork::getImage (Picture::alertPanel, scale);
        EXPECT_TRUE (alphaEverywhere (alertPanel, at ({ 0, 84, 325, 293 }), true, 255));
        EXPECT_TRUE (alphaEverywhere (alertPanel, at ({ 0, 84, 325, 293 }), false, 0));

        const auto browserPanel = zr4172::artwork::getImage (Picture::browserPanel, scale);
        EXPECT_TRUE (alphaEverywhere (browserPanel, at ({ 0, 5, 325, 449 }), true, 255));
        EXPECT_TRUE (alphaEverywhere (browserPanel, at ({ 0, 5, 325, 449 }), false, 0));

        // The icons keep to their place; their soft shadow may reach a few pixels beyond it.
        for (auto icon : { Picture::warningIcon, Picture::errorIcon })
        {
            const auto image = zr4172::artwork::getImage (icon, scale);
            EXPECT_TRUE (alphaEverywhere (image, at ({ 136, 109, 54, 50 }), false, 0));
            EXPECT_EQ (image.getPixelAt (162 * scale, 140 * scale).getAlpha(), 255);
        }

        const auto title = zr4172::artwork::getImage (Picture::titleSaveAs, scale);
        EXPECT_TRUE (alphaEverywhere (title, at ({ 0, 0, 325, 52 }), false, 0));
        EXPECT_GT (brightness (title, at ({ 100, 14, 125, 30 })), 0.0f);
    }
}

TEST (Artwork, ButtonAndIconIndicesPickTheirPictures)
{
    const std::pair<int, Picture> buttons[] = { { 1, Picture::okButton },     { 2, Picture::okButton },
                                                { 3, Picture::cancelButton }, { 4, Picture::cancelButton },
                                                { 5, Picture::saveButton },   { 8, Picture::newFolderButton },
                                                { 0, Picture::okButton },     { 6, Picture::okButton },
                                                { 7, Picture::okButton },     { 9, Picture::okButton },
                                                { -1, Picture::okButton } };
    const std::pair<int, Picture> icons[] = {
        { 4, Picture::errorIcon }, { 1, Picture::warningIcon }, { 0, Picture::warningIcon }, { 5, Picture::warningIcon }
    };
    for (const auto scale : pictureScales)
    {
        for (const auto& [index, picture] : buttons)
            EXPECT_TRUE (
                samePixels (zr4172::artwork::getButtonImage (index, scale), zr4172::artwork::getImage (picture, scale)))
                << index << " at " << scale << "x";

        for (const auto& [index, picture] : icons)
            EXPECT_TRUE (
                samePixels (zr4172::artwork::getIconImage (index, scale), zr4172::artwork::getImage (picture, scale)))
                << index << " at " << scale << "x";

        EXPECT_FALSE (samePixels (zr4172::artwork::getImage (Picture::okButton, scale),
                                  zr4172::artwork::getImage (Picture::cancelButton, scale)));
        EXPECT_FALSE (samePixels (zr4172::artwork::getImage (Picture::warningIcon, scale),
                                  zr4172::artwork::getImage (Picture::errorIcon, scale)));
    }
}

namespace
{
/** A picture as premultiplied ARGB per window pixel, each channel times four: a 1x picture
    pixel for pixel, a 2x picture halved with a box filter (each 2 × 2 block summed), so the
    two can be compared without rounding. */
struct WindowPixels
{
    int width = 0, height = 0;
    std::vector<std::array<std::uint16_t, 4>> pixels;

    const std::array<std::uint16_t, 4>& at (int x, int y) const { return pixels[(size_t) (y * width + x)]; }
};

std::array<std::uint16_t, 4> premultiplied (const juce::Image::BitmapData& data, int x, int y)
{
    const auto* p = data.getPixelPointer (x, y);
    switch (data.pixelFormat)
    {
        case juce::Image::ARGB:
        {
            const auto* argb = reinterpret_cast<const juce::PixelARGB*> (p);
            return { argb->getAlpha(), argb->getRed(), argb->getGreen(), argb->getBlue() };
        }
        case juce::Image::RGB:
        {
            const auto* rgb = reinterpret_cast<const juce::PixelRGB*> (p);
            return { 255, rgb->getRed(), rgb->getGreen(), rgb->getBlue() };
        }
        case juce::Image::SingleChannel:
        case juce::Image::UnknownFormat:
        default: return { *p, 0, 0, 0 };
    }
}

WindowPixels windowPixelsOf (const juce::Image& image, int scale)
{
    WindowPixels result;
    if (! image.isValid())
        return result;
    result.width = image.getWidth() / scale;
    result.height = image.getHeight() / scale;
    result.pixels.assign ((size_t) (result.width * result.height), {});
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const auto weight = (std::uint16_t) (4 / (scale * scale));
    for (int y = 0; y < result.height * scale; ++y)
    {
        for (int x = 0; x < result.width * scale; ++x)
        {
            auto& sum = result.pixels[(size_t) ((y / scale) * result.width + x / scale)];
            const auto p = premultiplied (data, x, y);
            for (size_t c = 0; c < 4; ++c)
                sum[c] = (std::uint16_t) (sum[c] + p[c] * weight);
        }
    }
    return result;
}

/** A picture and its 2x twin, both in window pixels. */
struct Twins
{
    const zr4172::artwork::PictureInfo* info;
    WindowPixels oneX, twoX;
};

const std::vector<Twins>& allTwins()
{
    static const auto twins = []
    {
        std::vector<Twins> result;
        for (const auto& info : pictureTable)
            result.push_back ({ &info, windowPixelsOf (zr4172::artwork::getImage (info.picture, 1), 1),
                                windowPixelsOf (zr4172::artwork::getImage (info.picture, 2), 2) });
        return result;
    }();
    return twins;
}

// How far a 2x picture, scaled down, may stand from its 1x twin, in levels of 0..255 of any
// premultiplied channel. The same drawing at two densities differs where edges fall between
// pixels and where the font hinter moves a glyph edge by up to a pixel at one size and not at
// the other: measured, no frame's mean moves by more than 1.8 levels and no 6 × 6 square's mean
// by more than 28 (a hinted caption). A wrong frame or a missing caption moves a square by 85
// and more, the whole picture one window pixel aside by 46, and a shade 5 % darker moves the
// mean of the frame by 5.
constexpr double frameMeanTolerance = 3.0;
constexpr double squareMeanTolerance = 36.0;
constexpr int square = 6;

/** Why the 2x twin drifts from the 1x picture, frame by frame, or an empty string: the signed
    mean difference of each frame, and of every square of window pixels in it. */
juce::String driftOf (const zr4172::artwork::PictureInfo& info, const WindowPixels& oneX, const WindowPixels& twoX)
{
    if (oneX.pixels.empty() || twoX.pixels.empty())
        return "a picture is missing";
    if (oneX.width != twoX.width || oneX.height != twoX.height)
        return "sizes differ";

    const auto frameHeight = oneX.height / info.frames;
    const auto side = juce::jmin (square, frameHeight, oneX.width);
    std::vector<std::array<double, 4>> integral ((size_t) ((oneX.width + 1) * (frameHeight + 1)));
    const auto sumAt = [&integral, &oneX] (int x, int y) -> std::array<double, 4>&
    { return integral[(size_t) (y * (oneX.width + 1) + x)]; };

    for (int frame = 0; frame < info.frames; ++frame)
    {
        for (int y = 0; y < frameHeight; ++y)
        {
            for (int x = 0; x < oneX.width; ++x)
            {
                const auto& a = oneX.at (x, frame * frameHeight + y);
                const auto& b = twoX.at (x, frame * frameHeight + y);
                for (size_t c = 0; c < 4; ++c)
                    sumAt (x + 1, y + 1)[c] = ((double) b[c] - (double) a[c]) / 4.0 + sumAt (x, y + 1)[c]
                        + sumAt (x + 1, y)[c] - sumAt (x, y)[c];
            }
        }

        for (size_t c = 0; c < 4; ++c)
        {
            const auto mean = sumAt (oneX.width, frameHeight)[c] / (double) (oneX.width * frameHeight);
            if (std::abs (mean) > frameMeanTolerance)
                return "frame " + juce::String (frame) + " moves by " + juce::String (mean, 2) + " levels on average";
        }

        for (int y = 0; y + side <= frameHeight; ++y)
        {
            for (int x = 0; x + side <= oneX.width; ++x)
            {
                for (size_t c = 0; c < 4; ++c)
                {
                    const auto sum = sumAt (x + side, y + side)[c] - sumAt (x, y + side)[c] - sumAt (x + side, y)[c]
                        + sumAt (x, y)[c];
                    const auto mean = sum / (double) (side * side);
                    if (std::abs (mean) > squareMeanTolerance)
                        return "frame " + juce::String (frame) + " moves by " + juce::String (mean, 1)
                            + " levels around " + juce::String (x + side / 2) + ", " + juce::String (y + side / 2);
                }
            }
        }
    }
    return {};
}

double meanSquaredDifference (const WindowPixels& a, int frameA, const WindowPixels& b, int frameB, int frameHeight)
{
    double sum = 0.0;
    for (int y = 0; y < frameHeight; ++y)
    {
        for (int x = 0; x < a.width; ++x)
        {
            const auto& p = a.at (x, frameA * frameHeight + y);
            const auto& q = b.at (x, frameB * frameHeight + y);
            for (size_t c = 0; c < 4; ++c)
            {
                const auto d = ((double) p[c] - (double) q[c]) / 4.0;
                sum += d * d;
            }
        }
    }
    return sum / (double) (a.width * frameHeight * 4);
}

/** Why a 2x twin, scaled down, is not nearest to its own 1x picture, or an empty string. It is
    measured, frame by frame, against the neighbouring frames of the same strip and the same
    frame of every picture of the same size and frame count, wherever those differ from its own
    1x frame (the rate knobs' end frames are the same picture). */
juce::String farFromItsTwin (const Twins& twins, const std::vector<Twins>& all)
{
    const auto& info = *twins.info;
    const auto frameHeight = info.frameHeight();
    for (int frame = 0; frame < info.frames; ++frame)
    {
        const auto own = meanSquaredDifference (twins.twoX, frame, twins.oneX, frame, frameHeight);
        const auto nearer = [&] (const WindowPixels& other, int otherFrame, const juce::String& what) -> juce::String
        {
            if (meanSquaredDifference (other, otherFrame, twins.oneX, frame, frameHeight) == 0.0)
                return {};
            if (meanSquaredDifference (twins.twoX, frame, other, otherFrame, frameHeight) <= own)
                return "frame " + juce::String (frame) + " is as near to " + what + " as to its own 1x frame";
            return {};
        };

        for (const auto neighbour : { frame - 1, frame + 1 })
            if (neighbour >= 0 && neighbour < info.frames)
                if (const auto fault = nearer (twins.oneX, neighbour, "frame " + juce::String (neighbour));
                    fault.isNotEmpty())
                    return fault;

        for (const auto& other : all)
            if (other.info != &info && other.info->width == info.width && other.info->height == info.height
                && other.info->frames == info.frames)
                if (const auto fault = nearer (other.oneX, frame, nameOf (*other.info)); fault.isNotEmpty())
                    return fault;
    }
    return {};
}
} // namespace

TEST (Artwork, TwoTimesPicturesAreTwiceTheSizeOfTheirOneTimeTwins)
{
    for (const auto& info : pictureTable)
    {
        const auto oneX = zr4172::artwork::getImage (info.picture, 1);
        const auto twoX = zr4172::artwork::getImage (info.picture, 2);
        ASSERT_TRUE (oneX.isValid() && twoX.isValid()) << nameOf (info);
        EXPECT_EQ (twoX.getWidth(), 2 * oneX.getWidth()) << nameOf (info);
        EXPECT_EQ (twoX.getHeight(), 2 * oneX.getHeight()) << nameOf (info);
        EXPECT_EQ (twoX.getFormat(), oneX.getFormat()) << nameOf (info);
    }
}

TEST (Artwork, TwoTimesPicturesScaledDownStayCloseToTheirOneTimeTwins)
{
    for (const auto& twins : allTwins())
        EXPECT_EQ (driftOf (*twins.info, twins.oneX, twins.twoX), juce::String()) << nameOf (*twins.info, 2);
}

TEST (Artwork, EveryTwoTimesFrameIsNearestToItsOwnOneTimeFrame)
{
    const auto& all = allTwins();
    for (const auto& twins : all)
        EXPECT_EQ (farFromItsTwin (twins, all), juce::String()) << nameOf (*twins.info, 2);
}

TEST (Artwork, TwinChecksTellWrongTwoTimesPictures)
{
    // Wrong 2x pictures made from the real ones, in window pixels (each change is a whole
    // number of window pixels, so it is the same before and after the box filter).
    const auto& all = allTwins();
    const auto twinsOf = [&all] (Picture picture) { return all[(size_t) picture]; };
    const auto faultOf = [&all] (const Twins& wrong)
    { return driftOf (*wrong.info, wrong.oneX, wrong.twoX) + farFromItsTwin (wrong, all); };
    const auto shifted = [] (WindowPixels pixels, int dx, int dy)
    {
        const auto source = pixels;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                pixels.pixels[(size_t) (y * pixels.width + x)] =
                    source.at ((x - dx + pixels.width) % pixels.width, (y - dy + pixels.height) % pixels.height);
        return pixels;
    };

    struct Case
    {
        const char* what;
        Picture picture;
        std::function<WindowPixels (const Twins&)> wrongTwoX;
    };
    const Case cases[] = {
        { "the other lamp button's caption", Picture::syncButton,
          [&] (const Twins&) { return twinsOf (Picture::stereoButton).twoX; } },
        { "the copy key of the other direction", Picture::copyAToB,
          [&] (const Twins&) { return twinsOf (Picture::copyBToA).twoX; } },
        { "another knob over another crop of the face", Picture::depthKnob,
          [&] (const Twins&) { return twinsOf (Picture::rateKnob).twoX; } },
        { "the CANCEL button for OK", Picture::okButton,
          [&] (const Twins&) { return twinsOf (Picture::cancelButton).twoX; } },
        { "knob frames one late", Picture::rateKnob,
          [&] (const Twins& t) { return shifted (t.twoX, 0, t.info->frameHeight()); } },
        { "lever frames one late", Picture::typeLever,
          [&] (const Twins& t) { return shifted (t.twoX, 0, t.info->frameHeight()); } },
        { "the face one window pixel to the right", Picture::background,
          [&] (const Twins& t) { return shifted (t.twoX, 1, 0); } },
        { "a caption of the face gone", Picture::background,
          [&] (const Twins& t)
          {
              auto pixels = t.twoX;
              for (int y = 301; y < 315; ++y) // DEPTH, painted over with the plain face below it
                  for (int x = 40; x < 100; ++x)
                      pixels.pixels[(size_t) (y * pixels.width + x)] = t.twoX.at (x, y + 16);
              return pixels;
          } },
        { "the face 5 % darker", Picture::background,
          [&] (const Twins& t)
          {
              auto pixels = t.twoX;
              for (auto& p : pixels.pixels)
                  for (size_t c = 1; c < 4; ++c)
                      p[c] = (std::uint16_t) (p[c] * 95 / 100);
              return pixels;
          } },
    };

    for (const auto& c : cases)
    {
        auto wrong = twinsOf (c.picture);
        ASSERT_EQ (faultOf (wrong), juce::String()) << c.what << ": the real twin passes";
        wrong.twoX = c.wrongTwoX (wrong);
        EXPECT_NE (faultOf (wrong), juce::String()) << c.what;
    }
}

namespace
{
/** A picture whose every pixel tells its frame and its place in the frame, in the layout the
    callers see (frames stacked top to bottom). */
juce::Image numberedStrip (const zr4172::artwork::PictureInfo& info, int scale)
{
    const auto width = info.width * scale, frameHeight = info.frameHeight() * scale;
    juce::Image strip (info.hasAlpha ? juce::Image::ARGB : juce::Image::RGB, width, frameHeight * info.frames, false);
    for (int frame = 0; frame < info.frames; ++frame)
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < width; ++x)
                strip.setPixelAt (x, frame * frameHeight + y,
                                  juce::Colour ((juce::uint8) (1 + frame), (juce::uint8) x, (juce::uint8) y,
                                                (juce::uint8) (info.hasAlpha ? 128 + x % 128 : 255)));
    return strip;
}

juce::Image cellOf (const juce::Image& stored, const zr4172::artwork::StoredLayout& layout, int cell)
{
    return stored.getClippedImage (
        { layout.frameX (cell), layout.frameY (cell), layout.frameWidth, layout.frameHeight });
}
} // namespace

TEST (Artwork, StoredLayoutsKeepEveryFrameAndStackThemAgain)
{
    // Frame counts that fill their rows of cells and some that leave cells blank, with and
    // without alpha, at widths of the table.
    const zr4172::artwork::PictureInfo strips[] = {
        { Picture::rateKnob, "knob.png", 73, 7272, 101, false },
        { Picture::feedbackKnob, "narrow.png", 56, 5454, 101, false },
        { Picture::rateSyncKnob, "sync.png", 73, 1368, 19, true },
        { Picture::footswitch, "switch.png", 90, 396, 4, false },
        { Picture::typeLever, "lever.png", 48, 240, 3, false },
        { Picture::okButton, "button.png", 132, 102, 2, true },
        { Picture::background, "face.png", 325, 454, 1, true },
        { Picture::fileButton, "wide.png", 3000, 20, 10, true },
    };
    for (const auto& info : strips)
    {
        for (const auto scale : pictureScales)
        {
            SCOPED_TRACE (nameOf (info, scale));
            const auto drawn = numberedStrip (info, scale);
            const auto layout = storedLayout (info, scale);
            const auto stored = zr4172::artwork::toStoredLayout (drawn, info, scale);
            ASSERT_TRUE (stored.isValid());
            EXPECT_EQ (stored.getWidth(), layout.width());
            EXPECT_EQ (stored.getHeight(), layout.height());
            EXPECT_EQ (stored.getFormat(), drawn.getFormat());

            for (int frame = 0; frame < info.frames; ++frame)
                EXPECT_TRUE (samePixels (cellOf (stored, layout, frame), frameOf (drawn, info, frame, scale)))
                    << "frame " << frame;
            for (int cell = info.frames; cell < layout.columns * layout.rows; ++cell)
                EXPECT_TRUE (alphaEverywhere (cellOf (stored, layout, cell), {}, false, info.hasAlpha ? 0 : 255)
                             && brightness (cellOf (stored, layout, cell), { layout.frameWidth, layout.frameHeight })
                                 == 0.0f)
                    << "cell " << cell << " is not blank";

            EXPECT_TRUE (samePixels (zr4172::artwork::fromStoredLayout (stored, info, scale), drawn));
        }
    }
}

TEST (Artwork, TwoTimesStripsAreStoredSideBySideAndOnlyThey)
{
    for (const auto& info : pictureTable)
    {
        EXPECT_EQ (storedLayout (info, 1).columns, 1) << nameOf (info);
        EXPECT_EQ (storedLayout (info, 2).columns > 1, info.frames > 1) << nameOf (info, 2);

        // A picture of the layout callers see, decoded as if it were a stored one, is refused
        // rather than cut into frames that do not exist.
        if (info.frames > 1)
        {
            EXPECT_FALSE (zr4172::artwork::fromStoredLayout (numberedStrip (info, 2), info, 2).isValid())
                << nameOf (info, 2);
        }
    }
}

TEST (Artwork, CommittedFilesShowTheFramesInTheirStoredLayout)
{
    // What a person opening the file sees: the frames getImage gives, cell by cell.
    const juce::File folder (ZR4172_ARTWORK_DIR);
    for (const auto scale : pictureScales)
    {
        for (const auto& info : pictureTable)
        {
            SCOPED_TRACE (nameOf (info, scale));
            const auto file = juce::ImageFileFormat::loadFrom (folder.getChildFile (nameOf (info, scale)));
            const auto shown = zr4172::artwork::getImage (info.picture, scale);
            const auto layout = storedLayout (info, scale);
            ASSERT_TRUE (file.isValid() && shown.isValid());
            ASSERT_EQ (file.getWidth(), layout.width());
            ASSERT_EQ (file.getHeight(), layout.height());
            for (int frame = 0; frame < info.frames; ++frame)
                EXPECT_TRUE (samePixels (cellOf (file, layout, frame), frameOf (shown, info, frame, scale)))
                    << "frame " << frame;
        }
    }
}

// A screen showing more than one pixel per window pixel — 125 % and 150 % desktops and host
// content scales included, not only 200 % — draws from the 2x pixels: enlarging the 1x ones
// there blurs every edge of the window.
TEST (ScaledPicture, DrawsFromTheTwoTimesPixelsAtEveryScaleAboveOne)
{
    // Twins of one colour each, so the colour on screen tells which one was drawn.
    const int width = 8, height = 6;
    const zr4172::ScaledPicture picture (
        width, height,
        [] (int density)
        {
            juce::Image image (juce::Image::ARGB, width * density, height * density, false);
            image.clear (image.getBounds(), density == 2 ? juce::Colours::blue : juce::Colours::red);
            return image;
        });

    const struct
    {
        float scale;
        juce::Colour drawnFrom;
    } cases[] { { 0.75f, juce::Colours::red }, { 1.0f, juce::Colours::red },   { 1.25f, juce::Colours::blue },
                { 1.5f, juce::Colours::blue }, { 1.75f, juce::Colours::blue }, { 2.0f, juce::Colours::blue },
                { 3.0f, juce::Colours::blue } };
    for (const auto& c : cases)
    {
        juce::Image screen (juce::Image::ARGB, (int) std::ceil ((float) width * c.scale),
                            (int) std::ceil ((float) height * c.scale), true);
        {
            juce::Graphics g (screen);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            picture.drawAt (g, 0, 0);
        }
        EXPECT_EQ (screen.getPixelAt (screen.getWidth() / 2, screen.getHeight() / 2).toString(), c.drawnFrom.toString())
            << "at a scale of " << c.scale << " (ff0000ff: the 2x pixels, ffff0000: the 1x ones)";
    }
}
