// Strovia ZR4172 — drawing helpers of the artwork generator.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Painting.h"

#include <cmath>

namespace zr4172::artwork
{

namespace
{
// Loaded in this order into faces, and get indexes faces by the TypefaceRole value, so the order
// here has to follow that enum's values.
constexpr const char* fontFiles[] = {
    "/usr/share/fonts/opentype/urw-base35/NimbusSansNarrow-Bold.otf",
    "/usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf",
    "/usr/share/fonts/opentype/urw-base35/URWBookman-DemiItalic.otf",
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Returns 0 at or below edge0 and 1 at or above edge1, easing between them with 3t² − 2t³; x
// halfway between the edges gives t 0.5 and a result of 0.5.
float smoothStep (float edge0, float edge1, float x)
{
    const auto t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

// Returns true only when every file was read; it stops at the first unreadable one.
bool Typefaces::load (juce::String& error)
{
    for (size_t i = 0; i < std::size (fontFiles); ++i)
    {
        juce::MemoryBlock data;
        if (! juce::File (fontFiles[i]).loadFileAsData (data))
        {
            // error names only that first file; any faces loaded before it stay set.
            error = juce::String ("cannot read ") + fontFiles[i] + " (run tools/setup-debian.sh)";
            return false;
        }
        // The typeface is built from the file's bytes in memory, so the font does not have to be
        // installed on the system.
        faces[i] = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }
    return true;
}

juce::Font Typefaces::get (TypefaceRole role, float height, float extraKerning) const
{
    // Extra kerning is a factor of the height, so 0.16 at height 15 spreads the letters by about
    // 2.4 pixels.
    return juce::Font (faces[(size_t) role]).withHeight (height).withExtraKerningFactor (extraKerning);
}

juce::Image shadePixels (int width, int height, int ss, const std::function<Sample (float, float)>& shader, int scale)
{
    juce::Image image (juce::Image::ARGB, width * scale, height * scale, true);
    const auto cx = (float) image.getWidth() * 0.5f;
    const auto cy = (float) image.getHeight() * 0.5f;
    // Each output pixel averages ss × ss subsamples taken on a regular grid.
    const auto samples = (float) (ss * ss);
    const auto toWindow = (float) scale;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int sy = 0; sy < ss; ++sy)
            {
                for (int sx = 0; sx < ss; ++sx)
                {
                    const auto px = ((float) x + ((float) sx + 0.5f) / (float) ss - cx) / toWindow;
                    const auto py = ((float) y + ((float) sy + 0.5f) / (float) ss - cy) / toWindow;
                    const auto s = shader (px, py);
                    if (s.coverage <= 0.0f)
                        continue;
                    // Colour is weighted by coverage, so partly covered samples pull the average
                    // less.
                    r += s.colour.getFloatRed() * s.coverage;
                    g += s.colour.getFloatGreen() * s.coverage;
                    b += s.colour.getFloatBlue() * s.coverage;
                    a += s.coverage;
                }
            }
            // Pixels with no coverage are left as the cleared, transparent background.
            if (a <= 0.0f)
                continue;
            // Alpha is the mean coverage over all samples: with ss 2, two fully covered samples
            // and two empty ones give 0.5, and the colour is the mean of those two.
            image.setPixelAt (x, y, juce::Colour::fromFloatRGBA (r / a, g / a, b / a, a / samples));
        }
    }
    return image;
}

float chromeBrightness (float nx, float ny, float nz)
{
    // Reflection of the view direction (0, 0, 1) picks what the surface mirrors: a brighter
    // sky above than the floor below, a key light at the upper left, a weak fill at the lower
    // right, and darkness at grazing angles.
    const auto rx = 2.0f * nz * nx;
    // Together with rx and rz this is 2(n·v)n − v for v = (0, 0, 1), which assumes a unit normal.
    const auto ry = 2.0f * nz * ny;
    const auto rz = 2.0f * nz * nz - 1.0f;
    // y grows downward, so a reflection pointing up (negative ry) is brighter.
    auto value = 0.52f - 0.3f * ry;
    const auto key = rx * -0.36f + ry * -0.55f + rz * 0.75f;
    // The power of 10 narrows the key light to a small hotspot, and the power of 8 on the fill
    // below does the same for it.
    value += 0.9f * std::pow (juce::jmax (0.0f, key), 10.0f);
    const auto fill = rx * 0.5f + ry * 0.6f + rz * 0.62f;
    value += 0.2f * std::pow (juce::jmax (0.0f, fill), 8.0f);
    // The factor is 0.6 where rz ≤ −0.6 and 1 where rz ≥ 0.25. A face-on normal (0, 0, 1) gives
    // 0.52 + 0.9·0.75¹⁰ + 0.2·0.62⁸ ≈ 0.575.
    value *= 0.6f + 0.4f * smoothStep (-0.6f, 0.25f, rz);
    return juce::jlimit (0.0f, 1.0f, value);
}

juce::Font fittedFont (juce::Font font, const juce::String& text, float maxWidth)
{
    // Steps of a quarter pixel keep the result identical on every run.
    while (font.getStringWidthFloat (text) > maxWidth && font.getHeight() > 4.0f)
        font = font.withHeight (font.getHeight() - 0.25f);
    // The height never drops below about 4, so text that is still too wide at that height comes
    // back wider than maxWidth.
    return font;
}

// area is in window pixels and is clipped to the image divided by scale. Each window pixel gets
// one random shift that is applied equally to the red, green and blue of all its scale × scale
// image pixels. Alpha is kept, and the same seed and area repeat the same pattern.
void addPaintGrain (juce::Image& image, juce::Rectangle<int> area, juce::uint32 seed, float grain, float flakeChance,
                    int scale)
{
    juce::Random random ((juce::int64) seed);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    area = area.getIntersection ({ 0, 0, image.getWidth() / scale, image.getHeight() / scale });

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            auto delta = (random.nextFloat() - 0.5f) * grain;
            if (random.nextFloat() < flakeChance)
                delta += 0.05f + 0.06f * random.nextFloat();
            for (int py = y * scale; py < (y + 1) * scale; ++py)
            {
                for (int px = x * scale; px < (x + 1) * scale; ++px)
                {
                    const auto c = data.getPixelColour (px, py);
                    data.setPixelColour (px, py,
                                         juce::Colour::fromFloatRGBA (
                                             juce::jlimit (0.0f, 1.0f, c.getFloatRed() + delta),
                                             juce::jlimit (0.0f, 1.0f, c.getFloatGreen() + delta),
                                             juce::jlimit (0.0f, 1.0f, c.getFloatBlue() + delta), c.getFloatAlpha()));
                }
            }
        }
    }
}

// Works like addPaintGrain, but the shift follows each row instead of changing at every pixel.
void addBrushStreaks (juce::Image& image, juce::Rectangle<int> area, juce::uint32 seed, float depth, int scale)
{
    juce::Random random ((juce::int64) seed);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    area = area.getIntersection ({ 0, 0, image.getWidth() / scale, image.getHeight() / scale });

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        // A streak keeps its brightness along the row, drifting slowly as a brushed sheet does.
        auto streak = (random.nextFloat() - 0.5f) * depth;
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            // On about one pixel in nine, the streak moves 30% of the way toward a new random
            // value.
            if (random.nextInt (9) == 0)
                streak = 0.7f * streak + 0.3f * (random.nextFloat() - 0.5f) * depth;
            for (int py = y * scale; py < (y + 1) * scale; ++py)
            {
                for (int px = x * scale; px < (x + 1) * scale; ++px)
                {
                    const auto c = data.getPixelColour (px, py);
                    // Transparent pixels stay untouched, though the random sequence still advances
                    // across them.
                    if (c.getAlpha() == 0)
                        continue;
                    data.setPixelColour (px, py,
                                         juce::Colour::fromFloatRGBA (
                                             juce::jlimit (0.0f, 1.0f, c.getFloatRed() + streak),
                                             juce::jlimit (0.0f, 1.0f, c.getFloatGreen() + streak),
                                             juce::jlimit (0.0f, 1.0f, c.getFloatBlue() + streak), c.getFloatAlpha()));
                }
            }
        }
    }
}

void printText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                juce::Justification justification, juce::Colour ink)
{
    // The same fitted font is used for the shadow and for the text, and both font and ink stay set
    // on g afterwards.
    g.setFont (fittedFont (font, text, area.getWidth()));
    g.setColour (juce::Colours::black.withAlpha (0.28f));
    // The shadow is a 28% black copy 0.6 window pixels lower, drawn first so the ink covers it.
    g.drawText (text, area.translated (0.0f, 0.6f), justification, false);
    g.setColour (ink);
    g.drawText (text, area, justification, false);
}

void drawInWindowPixels (juce::Graphics& g, int scale)
{
    // Lets every picture be described in window pixels while it fills an image that is scale times
    // larger.
    g.addTransform (juce::AffineTransform::scale ((float) scale));
}

void drawPixels (juce::Graphics& g, const juce::Image& image, juce::Point<float> topLeft, int scale)
{
    // Scales are powers of two, so 1 / scale undoes the window-pixel transform exactly and the
    // renderer blits instead of resampling.
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / (float) scale).translated (topLeft));
}

void castShadow (juce::Graphics& g, const juce::Path& shape, float alpha, int radius, juce::Point<int> offset,
                 int scale)
{
    // The shadow is blurred on an image of whole pixels: working in the target's own pixels
    // keeps it from being drawn at 1x and magnified. The transform is undone by hand rather
    // than by restoring a saved state, which would also drop the colour the shadow leaves set
    // (the pictures drawn right after a shadow take their opacity from it).
    g.addTransform (juce::AffineTransform::scale (1.0f / (float) scale));
    auto pixels = shape;
    pixels.applyTransform (juce::AffineTransform::scale ((float) scale));
    // Radius and offset are given in window pixels and multiplied here, so radius 3 at scale 2
    // blurs over 6 image pixels.
    juce::DropShadow (juce::Colours::black.withAlpha (alpha), radius * scale, offset * scale).drawForPath (g, pixels);
    // Reapplies the window-pixel scale removed at the start, so later drawing on g lines up again.
    g.addTransform (juce::AffineTransform::scale ((float) scale));
}

void paintGlow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
{
    // Radial gradient: full colour at the centre, 45% of its alpha at 35% of the radius, and
    // transparent at the radius, filled as a disc of that radius.
    juce::ColourGradient glow (colour, centre, colour.withAlpha (0.0f), centre.translated (radius, 0.0f), true);
    glow.addColour (0.35, colour.withMultipliedAlpha (0.45f));
    g.setGradientFill (glow);
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
}

juce::Path rotated (juce::Path path, float angle, juce::Point<float> centre)
{
    // The path is turned about (0, 0) first and then moved, so callers build it around the origin
    // and centre says where it ends up.
    path.applyTransform (juce::AffineTransform::rotation (angle).translated (centre));
    return path;
}

float knobAngle (int frame, int frames)
{
    const auto sweep = juce::degreesToRadians (300.0f);
    // The sweep is 300 degrees centred on straight up. With 11 frames, frame 0 is −150°, frame 5
    // is 0 and frame 10 is +150°. The jmax keeps a single frame from dividing by zero, which
    // leaves it at −150°.
    return -0.5f * sweep + sweep * (float) frame / (float) juce::jmax (1, frames - 1);
}

} // namespace zr4172::artwork
