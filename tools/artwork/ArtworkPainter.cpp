// Strovia ZR4172 — the painter of every embedded picture.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArtworkPainter.h"

#include <cmath>

namespace zr4172::artwork
{

namespace
{
const juce::Colour paintLight { 0xff2f6a72 };
const juce::Colour paintDark { 0xff173c43 };
const juce::Colour ink { 0xfff0e7cf };
const juce::Colour brass { 0xffd6a24a };
const juce::Colour lampAmber { 0xffffb23a };
const juce::Colour lampRed { 0xffff3a2a };
const juce::Colour panelTop { 0xff2a2c31 };
const juce::Colour panelBottom { 0xff18191c };
const juce::Colour dialogInk { 0xffd3d3d3 };

constexpr int windowWidth = layout::windowWidth;
constexpr int windowHeight = layout::windowHeight;
constexpr int headerHeight = 32;

juce::Rectangle<float> boundsOf (const layout::Child& c)
{
    return { (float) c.x, (float) c.y, (float) c.width, (float) c.height };
}

// What the face prints under the window's hot spots and behind its preset name.
constexpr const auto& type1Caption = layout::child ("type1ShortcutButton_");
constexpr const auto& type2Caption = layout::child ("type2ShortcutButton_");
constexpr const auto& type3Caption = layout::child ("type3ShortcutButton_");
constexpr const auto& logo = layout::child ("aboutShowButton_");
constexpr const auto& presetName = layout::child ("presetMenu_");
const juce::Rectangle<float> typeCaptions[] = { boundsOf (type1Caption), boundsOf (type2Caption),
                                                boundsOf (type3Caption) };
const juce::Rectangle<float> logoArea = boundsOf (logo);
const juce::Rectangle<float> presetField = boundsOf (presetName);

// Knob geometry: the pointer sweeps inside the scale printed on the face.
constexpr float largeKnobRadius = 24.0f;
constexpr float smallKnobRadius = 17.5f;
constexpr float leverPivotY = 22.0f;
const juce::Point<float> footswitchLamp { 45.0f, 17.0f };
const juce::Point<float> footswitchCentre { 45.0f, 65.0f };

/** Where the control showing a picture sits in the window. */
juce::Rectangle<float> windowBounds (Picture picture)
{
    const auto* c = layout::controlShowing (picture);
    jassert (c != nullptr);
    return c != nullptr ? boundsOf (*c) : juce::Rectangle<float>();
}

struct Vec3
{
    float x, y, z;
    float dot (Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
};

Vec3 normalised (Vec3 v)
{
    const auto length = std::sqrt (v.dot (v));
    return { v.x / length, v.y / length, v.z / length };
}

const Vec3 lightDirection = normalised ({ -0.45f, -0.75f, 0.55f });

float shine (Vec3 normal, float exponent)
{
    const auto half = normalised ({ lightDirection.x, lightDirection.y, lightDirection.z + 1.0f });
    return std::pow (juce::jmax (0.0f, normal.dot (half)), exponent);
}

float ringNoise (int ring)
{
    // Integer hash, so each brushed ring keeps its shade on every run.
    auto h = (juce::uint32) ring * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (float) (h & 0xffff) / 32767.5f - 1.0f;
}

juce::Path hexagon (juce::Point<float> centre, float radius, float rotation)
{
    juce::Path p;
    p.addPolygon (centre, 6, radius, rotation);
    return p;
}

void fillChromeRing (juce::Graphics& g, juce::Point<float> centre, float outer, float inner)
{
    juce::ColourGradient metal (juce::Colour (0xffeef1f3), centre.translated (-outer, -outer),
                                juce::Colour (0xff6d7277), centre.translated (outer, outer), false);
    metal.addColour (0.45, juce::Colour (0xffb9bec3));
    metal.addColour (0.55, juce::Colour (0xff8b9095));
    juce::Path ring;
    ring.addEllipse (juce::Rectangle<float> (outer * 2.0f, outer * 2.0f).withCentre (centre));
    ring.addEllipse (juce::Rectangle<float> (inner * 2.0f, inner * 2.0f).withCentre (centre));
    ring.setUsingNonZeroWinding (false);
    g.setGradientFill (metal);
    g.fillPath (ring);
}

void fillHexNut (juce::Graphics& g, juce::Point<float> centre, float radius, int scale)
{
    const auto nut = hexagon (centre, radius, juce::MathConstants<float>::pi / 6.0f);
    castShadow (g, nut, 0.55f, 3, { 1, 2 }, scale);
    juce::ColourGradient metal (juce::Colour (0xffe4e7ea), centre.translated (-radius, -radius),
                                juce::Colour (0xff5d6166), centre.translated (radius, radius), false);
    metal.addColour (0.5, juce::Colour (0xffa7acb1));
    g.setGradientFill (metal);
    g.fillPath (nut);

    // Each flank of the nut catches the light from the upper left by its own amount.
    for (int i = 0; i < 6; ++i)
    {
        const auto a0 = juce::MathConstants<float>::twoPi * (float) i / 6.0f;
        const auto a1 = a0 + juce::MathConstants<float>::twoPi / 6.0f;
        const auto mid = 0.5f * (a0 + a1);
        juce::Path facet;
        facet.startNewSubPath (centre + juce::Point<float> (std::sin (a0), -std::cos (a0)) * radius);
        facet.lineTo (centre + juce::Point<float> (std::sin (a1), -std::cos (a1)) * radius);
        facet.lineTo (centre + juce::Point<float> (std::sin (a1), -std::cos (a1)) * radius * 0.8f);
        facet.lineTo (centre + juce::Point<float> (std::sin (a0), -std::cos (a0)) * radius * 0.8f);
        facet.closeSubPath();
        const auto facing = -0.55f * std::sin (mid) + 0.83f * std::cos (mid);
        g.setColour (facing > 0.0f ? juce::Colours::white.withAlpha (0.35f * facing)
                                   : juce::Colours::black.withAlpha (-0.35f * facing));
        g.fillPath (facet);
    }
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.strokePath (nut, juce::PathStrokeType (0.8f));
}

juce::Image chromeDome (float radius, float flatness, float brightness, int scale)
{
    const auto size = (int) std::ceil (radius * 2.0f) + 2;
    return shadePixels (
        size, size, 4,
        [=] (float x, float y)
        {
            const auto r = std::hypot (x, y);
            if (r > radius)
                return Sample {};
            const auto nx = x / (radius * flatness);
            const auto ny = y / (radius * flatness);
            const auto nz = std::sqrt (juce::jmax (0.0f, 1.0f - nx * nx - ny * ny));
            auto v = chromeBrightness (nx, ny, nz) * brightness;
            if (r > radius - 1.0f)
                v *= 0.55f;
            return Sample { juce::Colour::fromFloatRGBA (v * 0.97f, v * 0.99f, juce::jmin (1.0f, v * 1.03f), 1.0f),
                            1.0f };
        },
        scale);
}
} // namespace

ArtworkPainter::ArtworkPainter (const Typefaces& typefaces, int pictureScale) : fonts (typefaces), scale (pictureScale)
{
    const float radii[] = { largeKnobRadius, smallKnobRadius };
    for (int i = 0; i < 2; ++i)
    {
        const auto outer = radii[i];
        const auto bodyRadius = outer * 0.74f;
        const auto size = (int) std::ceil (outer * 2.0f) + 2;

        // Black plastic: a sloping flange around a flat body top.
        knobFlange[i] = shadePixels (
            size, size, 4,
            [=] (float x, float y)
            {
                const auto r = std::hypot (x, y);
                if (r > outer)
                    return Sample {};
                float v;
                if (r > bodyRadius)
                {
                    const auto slope = 0.95f;
                    const auto normal = normalised ({ x / r * slope, y / r * slope, 1.0f });
                    v = 0.045f + 0.09f * juce::jmax (0.0f, normal.dot (lightDirection)) + 0.34f * shine (normal, 18.0f);
                    if (r > outer - 0.9f)
                        v *= 0.6f;
                }
                else
                {
                    v = 0.07f + 0.02f * (-y / bodyRadius);
                    if (r > bodyRadius - 1.2f)
                        v += 0.12f * juce::jmax (0.0f, (-x * 0.5f - y) / r);
                }
                return Sample { juce::Colour::fromFloatRGBA (v, v, v * 1.04f, 1.0f), 1.0f };
            },
            scale);

        // Aluminium insert, brushed in circles: its highlight stays with the light, not the knob.
        const auto capRadius = outer * 0.58f;
        const auto lightAzimuth = std::atan2 (lightDirection.y, lightDirection.x);
        knobCap[i] = shadePixels (
            size, size, 4,
            [=] (float x, float y)
            {
                const auto r = std::hypot (x, y);
                if (r > capRadius)
                    return Sample {};
                const auto theta = std::atan2 (y, x);
                const auto lobe = 0.5f + 0.5f * std::cos (2.0f * (theta - lightAzimuth));
                auto v = 0.62f + 0.035f * ringNoise ((int) (r * 3.0f)) + 0.3f * std::pow (lobe, 5.0f)
                    - 0.12f * std::pow (1.0f - lobe, 3.0f);
                if (r > capRadius - 1.1f)
                    v += 0.25f * ((-x * 0.5f - y) / r);
                v = juce::jlimit (0.0f, 1.0f, v);
                return Sample { juce::Colour::fromFloatRGBA (v * 0.98f, v * 0.99f, v * 1.02f, 1.0f), 1.0f };
            },
            scale);
    }

    face = paintFace();
}

juce::Image ArtworkPainter::blankImage (juce::Image::PixelFormat format, int width, int height) const
{
    return { format, width * scale, height * scale, true };
}

juce::Image ArtworkPainter::paintFace() const
{
    auto image = blankImage (juce::Image::ARGB, windowWidth, windowHeight);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);

    // Painted enclosure: a deep teal coat lit from the upper left, with metal flake in it.
    g.setGradientFill (juce::ColourGradient (paintLight, 0.0f, (float) headerHeight, paintDark, (float) windowWidth,
                                             (float) windowHeight, false));
    g.fillAll();
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.10f), 60.0f, 90.0f,
                                             juce::Colours::white.withAlpha (0.0f), 260.0f, 330.0f, true));
    g.fillAll();
    addPaintGrain (image, { 0, 0, windowWidth, windowHeight }, 0x5eed0001, 0.028f, 0.006f, scale);

    // The rounded edge of the enclosure.
    for (int i = 0; i < 4; ++i)
    {
        const auto inset = (float) i;
        const auto fade = 1.0f - (float) i / 4.0f;
        g.setColour (juce::Colours::white.withAlpha (0.10f * fade));
        g.drawLine (inset, (float) headerHeight, inset, (float) windowHeight - inset, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.32f * fade));
        g.drawLine ((float) windowWidth - inset - 0.5f, (float) headerHeight, (float) windowWidth - inset - 0.5f,
                    (float) windowHeight, 1.0f);
        g.drawLine (inset, (float) windowHeight - inset - 0.5f, (float) windowWidth,
                    (float) windowHeight - inset - 0.5f, 1.0f);
    }

    // Tone-on-tone print: three sweeps a third of a cycle apart across the lower face, and a
    // pinstripe framing the face.
    for (int wave = 0; wave < 3; ++wave)
    {
        juce::Path sweep;
        for (int x = 0; x <= windowWidth; x += 2)
        {
            const auto phase = juce::MathConstants<float>::twoPi * ((float) x / 260.0f + (float) wave / 3.0f);
            const auto y = 346.0f + 13.0f * std::sin (phase) * (0.6f + 0.4f * (float) x / (float) windowWidth);
            if (x == 0)
                sweep.startNewSubPath ((float) x, y);
            else
                sweep.lineTo ((float) x, y);
        }
        g.setColour (ink.withAlpha (0.1f + 0.04f * (float) wave));
        g.strokePath (sweep, juce::PathStrokeType (1.6f));
    }
    g.setColour (ink.withAlpha (0.3f));
    g.drawRoundedRectangle (4.5f, (float) headerHeight + 4.5f, (float) windowWidth - 9.0f,
                            (float) (windowHeight - headerHeight) - 9.0f, 6.0f, 1.0f);

    // Header bar: black anodised strip with the preset display.
    const juce::Rectangle<float> header (0.0f, 0.0f, (float) windowWidth, (float) headerHeight);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff303236), 0.0f, 0.0f, juce::Colour (0xff151618), 0.0f,
                                             header.getBottom(), false));
    g.fillRect (header);
    addBrushStreaks (image, header.toNearestInt(), 0x5eed0002, 0.03f, scale);
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.fillRect (0.0f, header.getBottom() - 1.0f, header.getWidth(), 1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.45f), 0.0f, header.getBottom(),
                                             juce::Colours::black.withAlpha (0.0f), 0.0f, header.getBottom() + 6.0f,
                                             false));
    g.fillRect (0.0f, header.getBottom(), header.getWidth(), 6.0f);

    g.setColour (juce::Colour (0xff080809));
    g.fillRoundedRectangle (presetField, 3.0f);
    const auto glass = presetField.reduced (1.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe6dfc3), 0.0f, glass.getY(), juce::Colour (0xffc9bf9c),
                                             0.0f, glass.getBottom(), false));
    g.fillRoundedRectangle (glass, 2.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.35f), 0.0f, glass.getY(),
                                             juce::Colours::black.withAlpha (0.0f), 0.0f, glass.getY() + 5.0f, false));
    g.fillRoundedRectangle (glass, 2.0f);

    // Title.
    const auto title = fonts.get (TypefaceRole::script, 33.0f);
    printText (g, "Strovia", title, { 70.0f, 56.0f, 185.0f, 36.0f }, juce::Justification::centred, ink);
    const auto subtitle = fonts.get (TypefaceRole::caption, 11.0f, 0.32f);
    printText (g, "ZR4172  PHASE SHIFTER", subtitle, { 70.0f, 92.0f, 185.0f, 12.0f }, juce::Justification::centred,
               brass);

    // Knob scales and names.
    struct KnobScale
    {
        Picture knob;
        const char* name;
        bool captionAbove;
    };
    const KnobScale knobScales[] = { { Picture::rateKnob, "RATE", true },
                                     { Picture::levelKnob, "LEVEL", true },
                                     { Picture::depthKnob, "DEPTH", false },
                                     { Picture::mixKnob, "MIX", false },
                                     { Picture::feedbackKnob, "FEEDBACK", false } };
    for (const auto& knobScale : knobScales)
    {
        const auto bounds = windowBounds (knobScale.knob);
        const auto small = knobScale.knob == Picture::feedbackKnob;
        const auto radius = small ? smallKnobRadius : largeKnobRadius;
        const auto centre = bounds.getCentre();
        for (int tick = 0; tick <= 10; ++tick)
        {
            const auto angle = knobAngle (tick, 11);
            const auto major = tick % 5 == 0;
            const auto from = radius + 2.5f;
            const auto to = radius + (major ? 7.5f : 5.5f);
            const juce::Point<float> direction (std::sin (angle), -std::cos (angle));
            g.setColour (ink.withAlpha (major ? 1.0f : 0.8f));
            g.drawLine ({ centre + direction * from, centre + direction * to }, major ? 1.6f : 1.1f);
        }
        const auto captionFont = fonts.get (TypefaceRole::caption, small ? 11.0f : 12.5f, 0.16f);
        const auto captionY =
            knobScale.captionAbove ? bounds.getY() - 15.0f : bounds.getBottom() + (small ? 2.0f : 1.0f);
        printText (g, knobScale.name, captionFont, { centre.x - 40.0f, captionY, 80.0f, 13.0f },
                   juce::Justification::centred, ink);
    }

    // Type legend: a caption per lever position, each with a dot leading to it.
    const auto lever = windowBounds (Picture::typeLever);
    printText (g, "TYPE", fonts.get (TypefaceRole::caption, 12.5f, 0.16f),
               { lever.getCentreX() - 30.0f, lever.getY() - 15.0f, 60.0f, 13.0f }, juce::Justification::centred, ink);
    const auto legendFont = fonts.get (TypefaceRole::caption, 11.5f, 0.06f);
    const char* legends[] = { "Type 1", "Type 2", "Type 3" };
    for (int i = 0; i < 3; ++i)
    {
        const auto area = typeCaptions[i];
        g.setColour (brass);
        g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre ({ area.getX() - 3.0f, area.getCentreY() }));
        printText (g, legends[i], legendFont, area.withTrimmedLeft (3.0f).expanded (0.0f, 2.0f),
                   juce::Justification::centredLeft, ink);
    }

    // Footswitch plate: brushed aluminium held by four screws.
    const auto plate = windowBounds (Picture::footswitch).reduced (2.0f, 2.0f);
    {
        juce::Path platePath;
        platePath.addRoundedRectangle (plate, 6.0f);
        castShadow (g, platePath, 0.5f, 4, { 1, 2 }, scale);
        auto metal = blankImage (juce::Image::ARGB, windowWidth, windowHeight);
        {
            juce::Graphics mg (metal);
            drawInWindowPixels (mg, scale);
            mg.setGradientFill (juce::ColourGradient (juce::Colour (0xffd5d8db), plate.getX(), plate.getY(),
                                                      juce::Colour (0xff93979c), plate.getRight(), plate.getBottom(),
                                                      false));
            mg.fillPath (platePath);
        }
        addBrushStreaks (metal, plate.toNearestInt(), 0x5eed0003, 0.05f, scale);
        drawPixels (g, metal, {}, scale);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.strokePath (platePath, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 0.5f));
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.strokePath (platePath, juce::PathStrokeType (0.8f));
        for (auto corner :
             { plate.getTopLeft().translated (7.0f, 7.0f), plate.getTopRight().translated (-7.0f, 7.0f),
               plate.getBottomLeft().translated (7.0f, -7.0f), plate.getBottomRight().translated (-7.0f, -7.0f) })
        {
            fillChromeRing (g, corner, 3.2f, 0.0f);
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.drawLine ({ corner.translated (-2.2f, 1.2f), corner.translated (2.2f, -1.2f) }, 0.9f);
        }
        printText (g, "EFFECT", fonts.get (TypefaceRole::caption, 9.5f, 0.25f),
                   { plate.getX(), plate.getY() + 24.0f, plate.getWidth(), 10.0f }, juce::Justification::centred,
                   juce::Colour (0xff2a2c30));
    }

    // Product logo, under the about hot spot.
    paintEmblem (g, { logoArea.getX() + 17.0f, logoArea.getCentreY() }, 15.0f, ink);
    printText (g, "VARNOK", fonts.get (TypefaceRole::brand, 18.0f, 0.08f),
               { logoArea.getX() + 38.0f, logoArea.getY() + 14.0f, logoArea.getWidth() - 38.0f, 18.0f },
               juce::Justification::centredLeft, ink);
    printText (g, "STROVIA ZR4172", fonts.get (TypefaceRole::caption, 9.0f, 0.1f),
               { logoArea.getX() + 38.5f, logoArea.getY() + 32.0f, logoArea.getWidth() - 38.0f, 10.0f },
               juce::Justification::centredLeft, brass);

    return image;
}

void ArtworkPainter::paintEmblem (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour) const
{
    // A ring holding two sine sweeps half a cycle apart: the phaser's stereo spread.
    juce::Path ring;
    ring.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.strokePath (ring, juce::PathStrokeType (2.0f), juce::AffineTransform::translation (0.0f, 0.6f));
    g.setColour (colour);
    g.strokePath (ring, juce::PathStrokeType (2.0f));

    for (int wave = 0; wave < 2; ++wave)
    {
        juce::Path sweep;
        const auto width = radius * 1.5f;
        for (int i = 0; i <= 48; ++i)
        {
            const auto t = (float) i / 48.0f;
            const auto x = centre.x - width * 0.5f + width * t;
            const auto y = centre.y
                + radius * 0.38f
                    * std::sin (juce::MathConstants<float>::twoPi * t + (float) wave * juce::MathConstants<float>::pi);
            if (i == 0)
                sweep.startNewSubPath (x, y);
            else
                sweep.lineTo (x, y);
        }
        g.setColour (wave == 0 ? colour : brass);
        g.strokePath (sweep,
                      juce::PathStrokeType (wave == 0 ? 2.0f : 1.4f, juce::PathStrokeType::curved,
                                            juce::PathStrokeType::rounded));
    }
}

juce::Image ArtworkPainter::paintStrip (Picture picture, const FramePainter& paintFrame) const
{
    const auto& info = getInfo (picture);
    const auto place = windowBounds (picture);
    auto strip = blankImage (info.hasAlpha ? juce::Image::ARGB : juce::Image::RGB, info.width, info.height);
    const auto frameHeight = info.frameHeight();

    for (int frame = 0; frame < info.frames; ++frame)
    {
        auto control = blankImage (juce::Image::ARGB, info.width, frameHeight);
        {
            juce::Graphics cg (control);
            drawInWindowPixels (cg, scale);
            paintFrame (cg, frame, { 0.0f, 0.0f, (float) info.width, (float) frameHeight });
        }

        // The control fades out over the two outermost rings of window pixels, so the frame's
        // edge is the face itself and a shadow reaching the edge cannot leave a seam.
        for (int y = 0; y < control.getHeight(); ++y)
        {
            for (int x = 0; x < control.getWidth(); ++x)
            {
                const auto ring =
                    juce::jmin (juce::jmin (x, control.getWidth() - 1 - x), juce::jmin (y, control.getHeight() - 1 - y))
                    / scale;
                if (ring < 2)
                    control.multiplyAlphaAt (x, y, ring == 0 ? 0.0f : 0.5f);
            }
        }

        juce::Graphics g (strip);
        drawInWindowPixels (g, scale);
        g.setOrigin ({ 0, frame * frameHeight });
        g.reduceClipRegion (0, 0, info.width, frameHeight);
        drawPixels (g, face, { -(float) (int) place.getX(), -(float) (int) place.getY() }, scale);
        drawPixels (g, control, {}, scale);
    }
    return strip;
}

void ArtworkPainter::paintKnob (juce::Graphics& g, juce::Rectangle<float> bounds, float angle, float radius) const
{
    const auto index = radius < largeKnobRadius ? 1 : 0;
    const auto centre = bounds.getCentre();
    juce::Path outline;
    outline.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    castShadow (g, outline, 0.6f, 6, { 1, 3 }, scale);
    castShadow (g, outline, 0.45f, 2, { 0, 1 }, scale);

    const auto& flange = knobFlange[index];
    const auto imageOrigin =
        centre - juce::Point<float> ((float) (flange.getWidth() / scale), (float) (flange.getHeight() / scale)) * 0.5f;
    drawPixels (g, flange, imageOrigin, scale);

    juce::Path pointer;
    pointer.addRoundedRectangle (-1.1f, -radius + 1.2f, 2.2f, radius * 0.3f, 1.0f);
    g.setColour (ink);
    g.fillPath (rotated (pointer, angle, centre));

    drawPixels (g, knobCap[index], imageOrigin, scale);

    juce::Path groove;
    groove.addRoundedRectangle (-0.8f, -radius * 0.52f, 1.6f, radius * 0.34f, 0.8f);
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.fillPath (rotated (groove, angle, centre.translated (0.0f, 0.7f)));
    g.setColour (juce::Colour (0xff1b1c1e).withAlpha (0.85f));
    g.fillPath (rotated (groove, angle, centre));
}

void ArtworkPainter::paintLever (juce::Graphics& g, juce::Rectangle<float> bounds, int position) const
{
    const juce::Point<float> pivot (bounds.getCentreX(), bounds.getY() + leverPivotY);
    fillChromeRing (g, pivot, 13.0f, 0.0f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawEllipse (juce::Rectangle<float> (26.0f, 26.0f).withCentre (pivot), 0.8f);
    fillHexNut (g, pivot, 10.5f, scale);
    fillChromeRing (g, pivot, 6.0f, 0.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (pivot));

    if (position == 1)
    {
        // Centre position: the bat points at the viewer, so only its ball end shows.
        juce::Path shadow;
        shadow.addEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (pivot.translated (4.0f, 6.0f)));
        castShadow (g, shadow, 0.6f, 4, { 0, 0 }, scale);
        const auto ball = chromeDome (7.0f, 1.05f, 1.2f, scale);
        const auto ballSize = (float) (ball.getWidth() / scale);
        drawPixels (g, ball,
                    { (float) (int) std::round (pivot.x - ballSize * 0.5f),
                      (float) (int) std::round (pivot.y - ballSize * 0.5f) },
                    scale);
        return;
    }

    const auto direction = position == 0 ? -1.0f : 1.0f;
    const auto length = 13.5f;
    juce::Path bat;
    bat.startNewSubPath (-3.2f, 0.0f);
    bat.lineTo (3.2f, 0.0f);
    bat.lineTo (4.4f, direction * length);
    bat.lineTo (-4.4f, direction * length);
    bat.closeSubPath();
    bat.addEllipse (-5.2f, direction * length - 5.2f, 10.4f, 10.4f);
    bat.applyTransform (juce::AffineTransform::translation (pivot));
    castShadow (g, bat, 0.6f, 3, { 3, 4 }, scale);

    juce::ColourGradient chrome (juce::Colour (0xff4a4e53), pivot.x - 5.4f, 0.0f, juce::Colour (0xff3c4045),
                                 pivot.x + 5.4f, 0.0f, false);
    chrome.addColour (0.18, juce::Colour (0xfff7f9fb));
    chrome.addColour (0.36, juce::Colour (0xffb5bbc1));
    chrome.addColour (0.55, juce::Colour (0xff34383c));
    chrome.addColour (0.72, juce::Colour (0xff9aa0a6));
    chrome.addColour (0.86, juce::Colour (0xffdfe3e7));
    g.setGradientFill (chrome);
    g.fillPath (bat);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.strokePath (bat, juce::PathStrokeType (0.6f));

    const auto tip = pivot.translated (0.0f, direction * length);
    juce::ColourGradient shine (juce::Colours::white, tip.translated (-1.5f, -1.8f),
                                juce::Colours::white.withAlpha (0.0f), tip.translated (1.5f, 0.0f), true);
    g.setGradientFill (shine);
    g.fillEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (tip));
}

void ArtworkPainter::paintLamp (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour,
                                bool lit) const
{
    fillChromeRing (g, centre, radius + 1.6f, radius);
    const auto lens = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    if (lit)
    {
        paintGlow (g, centre, radius * 4.2f, colour.withAlpha (0.8f));
        juce::ColourGradient hot (juce::Colours::white.interpolatedWith (colour, 0.25f), centre, colour.darker (0.2f),
                                  centre.translated (radius, 0.0f), true);
        g.setGradientFill (hot);
    }
    else
    {
        juce::ColourGradient cold (colour.darker (1.4f), centre.translated (0.0f, -radius), colour.darker (3.0f),
                                   centre.translated (0.0f, radius), false);
        g.setGradientFill (cold);
    }
    g.fillEllipse (lens);
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.75f : 0.45f));
    g.fillEllipse (juce::Rectangle<float> (radius * 0.7f, radius * 0.55f)
                       .withCentre (centre.translated (-radius * 0.3f, -radius * 0.4f)));
}

void ArtworkPainter::paintFootswitch (juce::Graphics& g, juce::Rectangle<float> bounds, bool on, bool pressed) const
{
    const auto origin = bounds.getTopLeft();
    paintLamp (g, origin + footswitchLamp, 4.2f, lampRed, on);

    const auto centre = origin + footswitchCentre;
    fillChromeRing (g, centre, 23.0f, 0.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.drawEllipse (juce::Rectangle<float> (46.0f, 46.0f).withCentre (centre), 0.8f);
    fillHexNut (g, centre, 19.5f, scale);

    const auto press = pressed ? 1.0f : 0.0f;
    const auto capRadius = 13.5f - 0.5f * press;
    juce::Path capOutline;
    capOutline.addEllipse (
        juce::Rectangle<float> (capRadius * 2.0f, capRadius * 2.0f).withCentre (centre.translated (0.0f, press)));
    castShadow (g, capOutline, pressed ? 0.4f : 0.6f, pressed ? 2 : 4, { 1, pressed ? 1 : 3 }, scale);
    const auto cap = chromeDome (capRadius, 1.7f, pressed ? 0.86f : 1.0f, scale);
    const auto capSize = (float) (cap.getWidth() / scale);
    drawPixels (g, cap,
                { (float) (int) std::round (centre.x - capSize * 0.5f),
                  (float) (int) std::round (centre.y + press - capSize * 0.5f) },
                scale);
}

void ArtworkPainter::paintKey (juce::Graphics& g, juce::Rectangle<float> body, bool pressed, float cornerRadius) const
{
    juce::Path shape;
    shape.addRoundedRectangle (body, cornerRadius);
    if (! pressed)
        castShadow (g, shape, 0.55f, 2, { 0, 1 }, scale);
    g.setColour (juce::Colour (0xff060607));
    g.fillPath (shape);
    const auto top = body.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (
        pressed ? juce::Colour (0xff222326) : juce::Colour (0xff46484d), 0.0f, top.getY(),
        pressed ? juce::Colour (0xff1a1b1d) : juce::Colour (0xff26272a), 0.0f, top.getBottom(), false));
    g.fillRoundedRectangle (top, cornerRadius - 1.0f);
    if (pressed)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.6f), 0.0f, top.getY(),
                                                 juce::Colours::black.withAlpha (0.0f), 0.0f, top.getY() + 4.0f,
                                                 false));
        g.fillRoundedRectangle (top, cornerRadius - 1.0f);
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (0.22f));
        g.fillRect (top.getX() + cornerRadius - 1.5f, top.getY(), top.getWidth() - 2.0f * cornerRadius + 3.0f, 1.0f);
    }
}

void ArtworkPainter::paintKeyCaption (juce::Graphics& g, juce::Rectangle<float> body, const juce::String& caption,
                                      bool pressed, float height) const
{
    g.setFont (fittedFont (fonts.get (TypefaceRole::caption, height, 0.14f), caption, body.getWidth() - 6.0f));
    g.setColour (ink.withAlpha (pressed ? 0.75f : 1.0f));
    g.drawText (caption, body.translated (0.0f, pressed ? 1.0f : 0.0f), juce::Justification::centred, false);
}

void ArtworkPainter::paintArrowKey (juce::Graphics& g, juce::Rectangle<float> bounds, bool next, bool pressed) const
{
    const auto body = bounds.reduced (2.0f);
    paintKey (g, body, pressed);
    const auto c = body.getCentre().translated (0.0f, pressed ? 1.0f : 0.0f);
    const auto d = next ? 1.0f : -1.0f;
    juce::Path arrow;
    arrow.addTriangle (c.x - 3.5f * d, c.y - 5.0f, c.x - 3.5f * d, c.y + 5.0f, c.x + 4.0f * d, c.y);
    g.setColour (ink.withAlpha (pressed ? 0.75f : 1.0f));
    g.fillPath (arrow);
}

void ArtworkPainter::paintLampButton (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& caption,
                                      bool lit) const
{
    const auto body = bounds.reduced (2.0f);
    paintKey (g, body, false);
    paintLamp (g, { body.getX() + 7.5f, body.getCentreY() }, 2.8f, lampAmber, lit);
    const auto text = body.withTrimmedLeft (13.0f).withTrimmedRight (2.0f);
    g.setFont (fittedFont (fonts.get (TypefaceRole::caption, 11.5f, 0.08f), caption, text.getWidth()));
    g.setColour (ink);
    g.drawText (caption, text, juce::Justification::centred, false);
}

void ArtworkPainter::paintAbSelector (juce::Graphics& g, juce::Rectangle<float> bounds, bool bSelected) const
{
    const auto body = bounds.reduced (2.0f).withTrimmedBottom (1.0f);
    const auto halves =
        std::pair (body.withWidth (body.getWidth() * 0.5f), body.withTrimmedLeft (body.getWidth() * 0.5f));
    paintKey (g, halves.first, ! bSelected);
    paintKey (g, halves.second, bSelected);
    const char* letters[] = { "A", "B" };
    const juce::Rectangle<float> parts[] = { halves.first, halves.second };
    for (int i = 0; i < 2; ++i)
    {
        const auto selected = (i == 1) == bSelected;
        const auto part = parts[i].translated (0.0f, selected ? 1.0f : 0.0f);
        paintLamp (g, { part.getX() + 8.0f, part.getCentreY() }, 2.4f, lampAmber, selected);
        g.setFont (fonts.get (TypefaceRole::caption, 13.0f));
        g.setColour (ink.withAlpha (selected ? 1.0f : 0.6f));
        g.drawText (letters[i], part.withTrimmedLeft (12.0f), juce::Justification::centred, false);
    }
}

juce::Image ArtworkPainter::paintDialogButton (const juce::String& caption) const
{
    const auto& info = getInfo (Picture::okButton);
    auto image = blankImage (juce::Image::ARGB, info.width, info.height);
    for (int frame = 0; frame < 2; ++frame)
    {
        juce::Graphics g (image);
        drawInWindowPixels (g, scale);
        g.setOrigin ({ 0, frame * info.frameHeight() });
        const auto pressed = frame == 1;
        const auto body =
            juce::Rectangle<float> (4.0f, 5.0f, (float) info.width - 8.0f, (float) info.frameHeight() - 11.0f);
        paintKey (g, body, pressed, 5.0f);
        const auto top = body.reduced (1.0f);
        g.setColour (brass.withAlpha (pressed ? 0.35f : 0.8f));
        g.fillRect (top.getCentreX() - 14.0f, top.getBottom() - 6.0f, 28.0f, 1.5f);
        g.setFont (fittedFont (fonts.get (TypefaceRole::interface, 15.0f, 0.16f), caption, top.getWidth() - 16.0f));
        g.setColour (dialogInk.withAlpha (pressed ? 0.55f : 1.0f));
        g.drawText (caption, top.translated (0.0f, pressed ? 0.0f : -1.0f), juce::Justification::centred, false);
    }
    return image;
}

juce::Image ArtworkPainter::paintAlertPanel() const
{
    auto image = blankImage (juce::Image::ARGB, windowWidth, windowHeight);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);
    const juce::Rectangle<float> panel (0.0f, 84.0f, (float) windowWidth, 377.0f - 84.0f);
    g.setGradientFill (
        juce::ColourGradient (panelTop, 0.0f, panel.getY(), panelBottom, 0.0f, panel.getBottom(), false));
    g.fillRect (panel);
    addPaintGrain (image, panel.toNearestInt(), 0x5eed0004, 0.02f, 0.0f, scale);
    g.setColour (brass);
    g.fillRect (panel.withHeight (2.0f));
    g.fillRect (panel.withTrimmedTop (panel.getHeight() - 2.0f));
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.fillRect (panel.withTrimmedTop (2.0f).withHeight (1.0f));
    return image;
}

juce::Image ArtworkPainter::paintBrowserPanel() const
{
    auto image = blankImage (juce::Image::ARGB, windowWidth, windowHeight);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);
    const juce::Rectangle<float> panel (0.0f, 5.0f, (float) windowWidth, (float) windowHeight - 5.0f);
    g.setGradientFill (
        juce::ColourGradient (panelTop, 0.0f, panel.getY(), panelBottom, 0.0f, panel.getBottom(), false));
    g.fillRect (panel);
    addPaintGrain (image, panel.toNearestInt(), 0x5eed0005, 0.02f, 0.0f, scale);
    g.setColour (brass);
    g.fillRect (panel.withHeight (2.0f));
    g.setColour (brass.withAlpha (0.7f));
    g.fillRect (12.0f, 51.0f, 301.0f, 1.0f);

    // Recess for the file list.
    const juce::Rectangle<float> well (10.0f, 57.0f, 305.0f, 279.0f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (well, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawRoundedRectangle (well.expanded (0.5f), 3.5f, 1.0f);
    return image;
}

juce::Image ArtworkPainter::paintTitle (const juce::String& caption) const
{
    auto image = blankImage (juce::Image::ARGB, windowWidth, windowHeight);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);
    printText (g, caption, fonts.get (TypefaceRole::brand, 22.0f, 0.18f), { 0.0f, 14.0f, (float) windowWidth, 30.0f },
               juce::Justification::centred, ink);
    return image;
}

juce::Image ArtworkPainter::paintIcon (bool error) const
{
    auto image = blankImage (juce::Image::ARGB, windowWidth, windowHeight);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);
    const juce::Rectangle<float> area (141.0f, 114.0f, 44.0f, 39.0f);

    if (error)
    {
        const auto disc = juce::Rectangle<float> (38.0f, 38.0f).withCentre (area.getCentre());
        juce::Path shape;
        shape.addEllipse (disc);
        castShadow (g, shape, 0.5f, 3, { 0, 1 }, scale);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffef5044), disc.getCentreX(), disc.getY(),
                                                 juce::Colour (0xffa51c14), disc.getCentreX(), disc.getBottom(),
                                                 false));
        g.fillPath (shape);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
        juce::Path cross;
        cross.addRoundedRectangle (-2.6f, -10.5f, 5.2f, 21.0f, 2.0f);
        cross.addRoundedRectangle (-10.5f, -2.6f, 21.0f, 5.2f, 2.0f);
        g.setColour (juce::Colours::white);
        g.fillPath (rotated (cross, juce::MathConstants<float>::pi * 0.25f, disc.getCentre()));
        return image;
    }

    juce::Path triangle;
    triangle.addTriangle (area.getCentreX(), area.getY() + 1.0f, area.getRight() - 1.0f, area.getBottom() - 1.0f,
                          area.getX() + 1.0f, area.getBottom() - 1.0f);
    triangle = triangle.createPathWithRoundedCorners (3.0f);
    castShadow (g, triangle, 0.5f, 3, { 0, 1 }, scale);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffd952), area.getCentreX(), area.getY(),
                                             juce::Colour (0xffe8a210), area.getCentreX(), area.getBottom(), false));
    g.fillPath (triangle);
    g.setColour (juce::Colour (0xff3a2a05));
    g.strokePath (triangle, juce::PathStrokeType (1.2f));
    g.setColour (juce::Colour (0xff1d1606));
    g.fillRoundedRectangle (area.getCentreX() - 2.0f, area.getY() + 12.0f, 4.0f, 15.0f, 1.8f);
    g.fillEllipse (area.getCentreX() - 2.3f, area.getY() + 29.5f, 4.6f, 4.6f);
    return image;
}

juce::Image ArtworkPainter::paintAbout() const
{
    const auto& info = getInfo (Picture::about);
    auto image = blankImage (juce::Image::ARGB, info.width, info.height);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);
    g.setGradientFill (juce::ColourGradient (panelTop, 0.0f, 0.0f, panelBottom, 0.0f, (float) info.height, false));
    g.fillAll();
    addPaintGrain (image, { 0, 0, info.width, info.height }, 0x5eed0006, 0.02f, 0.003f, scale);
    g.setColour (brass);
    g.fillRect (0.0f, 0.0f, (float) info.width, 2.0f);
    g.fillRect (0.0f, (float) info.height - 2.0f, (float) info.width, 2.0f);

    paintEmblem (g, { 162.5f, 30.0f }, 17.0f, ink);
    printText (g, "Strovia", fonts.get (TypefaceRole::script, 34.0f), { 0.0f, 48.0f, (float) info.width, 36.0f },
               juce::Justification::centred, ink);
    printText (g, "ZR4172  PHASE SHIFTER", fonts.get (TypefaceRole::caption, 11.0f, 0.32f),
               { 0.0f, 86.0f, (float) info.width, 12.0f }, juce::Justification::centred, brass);
    // The version label sits at x 150, y 112 (100 x 16) and writes bottom-left in the default font.
    g.setFont (fonts.get (TypefaceRole::caption, 12.5f, 0.16f));
    g.setColour (ink.withAlpha (0.8f));
    g.drawText ("VERSION", juce::Rectangle<float> (60.0f, 112.0f, 84.0f, 16.0f), juce::Justification::bottomRight,
                false);

    g.setColour (brass.withAlpha (0.6f));
    g.fillRect (40.0f, 146.0f, (float) info.width - 80.0f, 1.0f);

    struct Credit
    {
        const char* role;
        const char* name;
    };
    const Credit credits[] = { { "CONCEPT & SOUND", "Varnok studio" },
                               { "PHASE NETWORKS & DSP", "Varnok studio" },
                               { "PANEL ARTWORK", "Varnok studio, drawn in code" },
                               { "FRAMEWORK", "JUCE" } };
    auto y = 166.0f;
    for (const auto& credit : credits)
    {
        g.setFont (fonts.get (TypefaceRole::caption, 10.5f, 0.28f));
        g.setColour (brass);
        g.drawText (credit.role, juce::Rectangle<float> (0.0f, y, (float) info.width, 12.0f),
                    juce::Justification::centred, false);
        g.setFont (fonts.get (TypefaceRole::interface, 13.0f));
        g.setColour (dialogInk);
        g.drawText (credit.name, juce::Rectangle<float> (0.0f, y + 13.0f, (float) info.width, 16.0f),
                    juce::Justification::centred, false);
        y += 44.0f;
    }

    printText (g, "VARNOK", fonts.get (TypefaceRole::brand, 20.0f, 0.2f), { 0.0f, 360.0f, (float) info.width, 22.0f },
               juce::Justification::centred, ink);
    g.setFont (fonts.get (TypefaceRole::small, 10.0f));
    g.setColour (dialogInk.withAlpha (0.7f));
    g.drawText (juce::CharPointer_UTF8 ("\xc2\xa9 Varnok. Free software under the GNU GPL, version 3 or later."),
                juce::Rectangle<float> (0.0f, 386.0f, (float) info.width, 14.0f), juce::Justification::centred, false);
    g.setColour (dialogInk.withAlpha (0.5f));
    g.drawText ("Click anywhere to close", juce::Rectangle<float> (0.0f, 424.0f, (float) info.width, 14.0f),
                juce::Justification::centred, false);
    return image;
}

juce::Image ArtworkPainter::renderAppIcon (int size) const
{
    // Drawn on a 256-pixel grid and scaled, so every size shows the same design.
    const auto unit = (float) size / 256.0f;
    const juce::Rectangle<float> tile (16.0f * unit, 12.0f * unit, 224.0f * unit, 228.0f * unit);
    juce::Path outline;
    outline.addRoundedRectangle (tile, 40.0f * unit);

    juce::Image paint (juce::Image::ARGB, size, size, true);
    {
        juce::Graphics g (paint);
        g.reduceClipRegion (outline);
        g.setGradientFill (juce::ColourGradient (paintLight, tile.getX(), tile.getY(), paintDark, tile.getRight(),
                                                 tile.getBottom(), false));
        g.fillAll();
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.16f), tile.getX() + 60.0f * unit,
                                                 tile.getY() + 50.0f * unit, juce::Colours::white.withAlpha (0.0f),
                                                 tile.getRight(), tile.getBottom(), true));
        g.fillAll();
    }
    addPaintGrain (paint, tile.toNearestInt(), 0x5eed0007, 0.028f, 0.006f);

    juce::Image icon (juce::Image::ARGB, size, size, true);
    juce::Graphics g (icon);
    castShadow (g, outline, 0.55f, juce::roundToInt (8.0f * unit), { 0, juce::roundToInt (4.0f * unit) });
    g.drawImageAt (paint, 0, 0);

    // The enclosure's rounded edge: lit from the upper left, in shade at the lower right.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.35f), tile.getX(), tile.getY(),
                                             juce::Colours::black.withAlpha (0.45f), tile.getRight(), tile.getBottom(),
                                             false));
    g.strokePath (outline, juce::PathStrokeType (2.5f * unit));
    g.setColour (ink.withAlpha (0.3f));
    g.drawRoundedRectangle (tile.reduced (11.0f * unit), 30.0f * unit, 1.6f * unit);

    // The emblem's ring inside the tick marks of a knob scale.
    const auto centre = tile.getCentre();
    const auto ringRadius = 15.0f;
    const auto emblemScale = 66.0f * unit / ringRadius;
    for (int tick = 0; tick <= 10; ++tick)
    {
        const auto angle = knobAngle (tick, 11);
        const auto major = tick % 5 == 0;
        const juce::Point<float> direction (std::sin (angle), -std::cos (angle));
        g.setColour (ink.withAlpha (major ? 1.0f : 0.8f));
        g.drawLine ({ centre + direction * 78.0f * unit, centre + direction * (major ? 94.0f : 90.0f) * unit },
                    (major ? 5.0f : 3.5f) * unit);
    }
    g.addTransform (juce::AffineTransform::scale (emblemScale));
    paintEmblem (g, centre / emblemScale, ringRadius, ink);
    return icon;
}

juce::Image ArtworkPainter::render (Picture picture) const
{
    const auto knob = [this, picture] (float radius)
    {
        const auto frames = getInfo (picture).frames;
        return paintStrip (picture,
                           [this, radius, frames] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                           { paintKnob (g, bounds, knobAngle (frame, frames), radius); });
    };
    const auto key = [this, picture] (const juce::String& caption)
    {
        return paintStrip (picture,
                           [this, caption] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                           {
                               const auto body = bounds.reduced (2.0f);
                               paintKey (g, body, frame == 1);
                               paintKeyCaption (g, body, caption, frame == 1, 12.5f);
                           });
    };
    const auto copyKey = [this, picture] (const juce::String& from, const juce::String& to)
    {
        return paintStrip (picture,
                           [this, from, to] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                           {
                               const auto pressed = frame == 1;
                               // Aligned with the A/B selector beside it, below the header bar.
                               const auto body = bounds.withTrimmedTop (5.0f).reduced (2.0f);
                               paintKey (g, body, pressed);
                               const auto font = fonts.get (TypefaceRole::caption, 11.5f, 0.12f);
                               const auto left = "COPY " + from;
                               const auto arrowWidth = 9.0f;
                               const auto total =
                                   font.getStringWidthFloat (left) + arrowWidth + font.getStringWidthFloat (to);
                               auto x = body.getCentreX() - total * 0.5f;
                               const auto y = body.getY() + (pressed ? 1.0f : 0.0f);
                               g.setFont (font);
                               g.setColour (ink.withAlpha (pressed ? 0.75f : 1.0f));
                               g.drawText (left, juce::Rectangle<float> (x, y, 60.0f, body.getHeight()),
                                           juce::Justification::centredLeft, false);
                               x += font.getStringWidthFloat (left);
                               const auto cy = y + body.getHeight() * 0.5f;
                               juce::Path arrow;
                               arrow.addTriangle (x + 2.5f, cy - 3.5f, x + 2.5f, cy + 3.5f, x + 7.0f, cy);
                               g.setColour (brass.withAlpha (pressed ? 0.75f : 1.0f));
                               g.fillPath (arrow);
                               g.setColour (ink.withAlpha (pressed ? 0.75f : 1.0f));
                               g.drawText (to, juce::Rectangle<float> (x + arrowWidth, y, 20.0f, body.getHeight()),
                                           juce::Justification::centredLeft, false);
                           });
    };
    const auto lampButton = [this, picture] (const juce::String& caption)
    {
        return paintStrip (picture,
                           [this, caption] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                           { paintLampButton (g, bounds, caption, frame == 1); });
    };

    switch (picture)
    {
        case Picture::background: return face.createCopy();
        case Picture::fileButton: return key ("FILE");
        case Picture::previousArrow:
        case Picture::nextArrow:
            return paintStrip (picture,
                               [this, picture] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                               { paintArrowKey (g, bounds, picture == Picture::nextArrow, frame == 1); });
        case Picture::abSelector:
            return paintStrip (picture,
                               [this] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                               { paintAbSelector (g, bounds, frame == 1); });
        case Picture::copyAToB: return copyKey ("A", "B");
        case Picture::copyBToA: return copyKey ("B", "A");
        case Picture::footswitch:
            return paintStrip (picture,
                               [this] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                               { paintFootswitch (g, bounds, frame >= 2, frame % 2 == 1); });
        case Picture::stereoButton: return lampButton ("STEREO");
        case Picture::syncButton: return lampButton ("SYNC");
        case Picture::typeLever:
            return paintStrip (picture,
                               [this] (juce::Graphics& g, int frame, juce::Rectangle<float> bounds)
                               { paintLever (g, bounds, frame); });
        case Picture::rateKnob:
        case Picture::rateSyncKnob:
        case Picture::depthKnob:
        case Picture::mixKnob:
        case Picture::levelKnob: return knob (largeKnobRadius);
        case Picture::feedbackKnob: return knob (smallKnobRadius);
        case Picture::about: return paintAbout();
        case Picture::browserPanel: return paintBrowserPanel();
        case Picture::titleSaveAs: return paintTitle ("SAVE AS");
        case Picture::alertPanel: return paintAlertPanel();
        case Picture::warningIcon: return paintIcon (false);
        case Picture::errorIcon: return paintIcon (true);
        case Picture::okButton: return paintDialogButton ("OK");
        case Picture::cancelButton: return paintDialogButton ("CANCEL");
        case Picture::saveButton: return paintDialogButton ("SAVE");
        case Picture::newFolderButton: return paintDialogButton ("NEW FOLDER");
    }
    return {};
}

} // namespace zr4172::artwork
