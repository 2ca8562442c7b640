// Strovia ZR4172 — the controls: the knobs and the materials they are made of, the lever, the
// footswitch and its lamp, and the keys (plain, arrow, lamp, A/B and copy).
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArtworkPainter.h"
#include "PainterShared.h"

#include <cmath>

namespace zr4172::artwork
{

namespace
{
// Distance of the lever's pivot below the top of its bounds; paintLever centres the pivot
// horizontally and places it this far down.
constexpr float leverPivotY = 22.0f;
// Lamp and footswitch centres, both offsets from the top-left of the bounds passed to
// paintFootswitch, so the lamp sits 48 units above the switch.
const juce::Point<float> footswitchLamp { 45.0f, 17.0f };
const juce::Point<float> footswitchCentre { 45.0f, 65.0f };

// Small 3D vector for the lighting maths: surface normals, the light direction and the highlight
// half-vector.
struct Vec3
{
    float x, y, z;
    float dot (Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
};

// Scales v to unit length by dividing each component by sqrt(v · v).
Vec3 normalised (Vec3 v)
{
    const auto length = std::sqrt (v.dot (v));
    return { v.x / length, v.y / length, v.z / length };
}

// Negative x and y point left and up on screen and positive z points at the viewer, so every
// shaded surface here is lit from the upper left and in front.
const Vec3 lightDirection = normalised ({ -0.45f, -0.75f, 0.55f });

// Returns the highlight strength for a normal. The half-vector is the light direction plus the
// view direction (0, 0, 1), normalised, which is why 1 is added to z. A negative dot product is
// clamped to 0 before pow, so surfaces facing away get no highlight. A larger exponent gives a
// tighter spot.
float shine (Vec3 normal, float exponent)
{
    const auto half = normalised ({ lightDirection.x, lightDirection.y, lightDirection.z + 1.0f });
    return std::pow (juce::jmax (0.0f, normal.dot (half)), exponent);
}

// Returns a value in [-1, 1]: the low 16 bits (0..65535) divided by 32767.5 give 0..2, and
// subtracting 1 centres that on zero.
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

// The pi/6 rotation turns the six corners by half of the 60-degree step between them. The shadow
// is cast first so the nut's fill covers its own footprint.
void fillHexNut (juce::Graphics& g, juce::Point<float> centre, float radius, int scale)
{
    const auto nut = hexagon (centre, radius, juce::MathConstants<float>::pi / 6.0f);
    castShadow (g, nut, 0.55f, 3, { 1, 2 }, scale);
    // Diagonal metal gradient from the bright upper-left corner to the dark lower-right, with a
    // mid-grey stop halfway so the middle doesn't go muddy.
    juce::ColourGradient metal (juce::Colour (0xffe4e7ea), centre.translated (-radius, -radius),
                                juce::Colour (0xff5d6166), centre.translated (radius, radius), false);
    metal.addColour (0.5, juce::Colour (0xffa7acb1));
    g.setGradientFill (metal);
    g.fillPath (nut);

    // Each flank of the nut catches the light from the upper left by its own amount.
    for (int i = 0; i < 6; ++i)
    {
        // Each facet is a band running from angle a0 to a1, between the full radius and 0.8 of it;
        // angles are measured clockwise from straight up through (sin, -cos).
        const auto a0 = juce::MathConstants<float>::twoPi * (float) i / 6.0f;
        const auto a1 = a0 + juce::MathConstants<float>::twoPi / 6.0f;
        const auto mid = 0.5f * (a0 + a1);
        juce::Path facet;
        facet.startNewSubPath (centre + juce::Point<float> (std::sin (a0), -std::cos (a0)) * radius);
        facet.lineTo (centre + juce::Point<float> (std::sin (a1), -std::cos (a1)) * radius);
        facet.lineTo (centre + juce::Point<float> (std::sin (a1), -std::cos (a1)) * radius * 0.8f);
        facet.lineTo (centre + juce::Point<float> (std::sin (a0), -std::cos (a0)) * radius * 0.8f);
        facet.closeSubPath();
        // facing is the dot product of the facet's outward direction (sin mid, -cos mid) with
        // (-0.55, -0.83), a vector toward the upper left. For i = 5, mid = 330 degrees gives about
        // 0.99, a white wash at alpha 0.35; for i = 2, mid = 150 degrees gives about -0.99, black
        // at alpha 0.35.
        const auto facing = -0.55f * std::sin (mid) + 0.83f * std::cos (mid);
        g.setColour (facing > 0.0f ? juce::Colours::white.withAlpha (0.35f * facing)
                                   : juce::Colours::black.withAlpha (-0.35f * facing));
        g.fillPath (facet);
    }
    // The outline is stroked after the facets so their edges don't blur the nut's silhouette.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.strokePath (nut, juce::PathStrokeType (0.8f));
}

// Renders a shaded chrome disc as a pixel image. The shader treats (x, y) as offsets from the
// disc's centre, and pixels outside radius stay empty.
juce::Image chromeDome (float radius, float flatness, float brightness, int scale)
{
    // One pixel of margin on each side; radius 7 gives ceil(14) + 2 = 16.
    const auto size = (int) std::ceil (radius * 2.0f) + 2;
    return shadePixels (
        size, size, 4,
        [=] (float x, float y)
        {
            const auto r = std::hypot (x, y);
            if (r > radius)
                return Sample {};
            // A flatness above 1 shrinks nx and ny, so normals stay closer to facing the viewer
            // and the dome looks lower. At the rim with flatness 1.7, nx is at most about 0.59 and
            // nz about 0.81; with 1.05 the shape is nearly a hemisphere.
            const auto nx = x / (radius * flatness);
            const auto ny = y / (radius * flatness);
            // The jmax keeps the square root's argument from going negative when nx² + ny² exceeds
            // 1.
            const auto nz = std::sqrt (juce::jmax (0.0f, 1.0f - nx * nx - ny * ny));
            auto v = chromeBrightness (nx, ny, nz) * brightness;
            // The outermost pixel of the disc is dimmed to 55% to read as an edge.
            if (r > radius - 1.0f)
                v *= 0.55f;
            // A slight blue tint; only blue is capped at 1, because the brightness factor (1.2 for
            // the lever ball) can push v past 1.
            return Sample { juce::Colour::fromFloatRGBA (v * 0.97f, v * 0.99f, juce::jmin (1.0f, v * 1.03f), 1.0f),
                            1.0f };
        },
        scale);
}
} // namespace

// Builds the flange and cap images once per knob size: index 0 for largeKnobRadius, index 1 for
// smallKnobRadius. paintKnob chooses an index by the same rule, so these images must exist before
// any knob is painted.
void ArtworkPainter::makeKnobMaterials()
{
    const float radii[] = { largeKnobRadius, smallKnobRadius };
    for (int i = 0; i < 2; ++i)
    {
        const auto outer = radii[i];
        // The flat body top covers the inner 74% of the radius and the sloped flange fills the
        // rest. With an outer radius of 20, the body is 14.8 and the cap (below) is 11.6.
        const auto bodyRadius = outer * 0.74f;
        // The same size formula is used for both the flange and the cap, so paintKnob can draw
        // both from one shared image origin.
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
                    // The flange normal leans outward with a slope of 0.95 against 1 in z, a tilt
                    // of about 43.5 degrees, so the upper-left side of the ring catches the light.
                    const auto normal = normalised ({ x / r * slope, y / r * slope, 1.0f });
                    // A dark base plus diffuse light plus a tight highlight (exponent 18) gives
                    // glossy black plastic.
                    v = 0.045f + 0.09f * juce::jmax (0.0f, normal.dot (lightDirection)) + 0.34f * shine (normal, 18.0f);
                    if (r > outer - 0.9f)
                        v *= 0.6f;
                }
                else
                {
                    // The body top brightens slightly toward its upper edge: -y / bodyRadius runs
                    // from -1 at the bottom to 1 at the top, so v runs from 0.05 to 0.09.
                    v = 0.07f + 0.02f * (-y / bodyRadius);
                    // A rim 1.2 units wide around the body catches light only where (-0.5x - y) /
                    // r is positive, which is the upper-left side.
                    if (r > bodyRadius - 1.2f)
                        v += 0.12f * juce::jmax (0.0f, (-x * 0.5f - y) / r);
                }
                return Sample { juce::Colour::fromFloatRGBA (v, v, v * 1.04f, 1.0f), 1.0f };
            },
            scale);

        // Aluminium insert, brushed in circles: its highlight stays with the light, not the knob.
        const auto capRadius = outer * 0.58f;
        // The light's direction projected onto the image plane, as an angle; the cap's highlight
        // follows this angle and not the knob's rotation.
        const auto lightAzimuth = std::atan2 (lightDirection.y, lightDirection.x);
        knobCap[i] = shadePixels (
            size, size, 4,
            [=] (float x, float y)
            {
                const auto r = std::hypot (x, y);
                if (r > capRadius)
                    return Sample {};
                const auto theta = std::atan2 (y, x);
                // lobe is 1 at theta equal to the light azimuth and also at the opposite angle,
                // and 0 at right angles to it. This gives the two opposed streaks of circularly
                // brushed metal: +0.3 at the peaks and -0.12 at the troughs.
                const auto lobe = 0.5f + 0.5f * std::cos (2.0f * (theta - lightAzimuth));
                // Multiplying r by 3 gives each third of a unit of radius its own fixed ringNoise
                // shade, varying by up to ±0.035.
                auto v = 0.62f + 0.035f * ringNoise ((int) (r * 3.0f)) + 0.3f * std::pow (lobe, 5.0f)
                    - 0.12f * std::pow (1.0f - lobe, 3.0f);
                // Edge bevel: this term is positive on the upper-left of the rim and negative on
                // the lower-right, so the lower-right darkens.
                if (r > capRadius - 1.1f)
                    v += 0.25f * ((-x * 0.5f - y) / r);
                // Clamped because the peak and bevel terms together can push v past 1.
                v = juce::jlimit (0.0f, 1.0f, v);
                return Sample { juce::Colour::fromFloatRGBA (v * 0.98f, v * 0.99f, v * 1.02f, 1.0f), 1.0f };
            },
            scale);
    }
}

void ArtworkPainter::paintKnob (juce::Graphics& g, juce::Rectangle<float> bounds, float angle, float radius) const
{
    // Any radius below largeKnobRadius uses the small material, not only one exactly equal to
    // smallKnobRadius.
    const auto index = radius < largeKnobRadius ? 1 : 0;
    const auto centre = bounds.getCentre();
    juce::Path outline;
    outline.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    castShadow (g, outline, 0.6f, 6, { 1, 3 }, scale);
    castShadow (g, outline, 0.45f, 2, { 0, 1 }, scale);

    const auto& flange = knobFlange[index];
    // The image's pixel size divided by scale is its size in logical units; subtracting half of it
    // centres the image on the knob.
    const auto imageOrigin =
        centre - juce::Point<float> ((float) (flange.getWidth() / scale), (float) (flange.getHeight() / scale)) * 0.5f;
    drawPixels (g, flange, imageOrigin, scale);

    juce::Path pointer;
    // The pointer is built around the origin, pointing straight up from 1.2 units inside the rim,
    // then rotated by angle about the centre.
    pointer.addRoundedRectangle (-1.1f, -radius + 1.2f, 2.2f, radius * 0.3f, 1.0f);
    g.setColour (ink);
    g.fillPath (rotated (pointer, angle, centre));

    // The cap goes on after the pointer and before the groove, so the groove lies on the metal
    // insert.
    drawPixels (g, knobCap[index], imageOrigin, scale);

    juce::Path groove;
    groove.addRoundedRectangle (-0.8f, -radius * 0.52f, 1.6f, radius * 0.34f, 0.8f);
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    // The groove is drawn twice: first a white copy 0.7 units lower, then the dark groove on top.
    // Only a thin light lip shows below it, which makes it look cut in.
    g.fillPath (rotated (groove, angle, centre.translated (0.0f, 0.7f)));
    g.setColour (juce::Colour (0xff1b1c1e).withAlpha (0.85f));
    g.fillPath (rotated (groove, angle, centre));
}

// Position 0 points the bat up, position 1 draws the centre view, and any other value points it
// down. The mounting is layered outer to inner: chrome ring, outline, hex nut, small ring, dark
// hole.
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
        // The ball's shadow is offset down and to the right, away from the upper-left light.
        shadow.addEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (pivot.translated (4.0f, 6.0f)));
        castShadow (g, shadow, 0.6f, 4, { 0, 0 }, scale);
        // The ball image is rendered again on every call; nothing caches it.
        const auto ball = chromeDome (7.0f, 1.05f, 1.2f, scale);
        const auto ballSize = (float) (ball.getWidth() / scale);
        // The position is rounded to whole logical units so the pre-shaded image isn't placed at a
        // fractional position.
        drawPixels (g, ball,
                    { (float) (int) std::round (pivot.x - ballSize * 0.5f),
                      (float) (int) std::round (pivot.y - ballSize * 0.5f) },
                    scale);
        return;
    }

    // direction -1 sends the bat up (negative y) and +1 sends it down; the bat is built around the
    // origin and moved to the pivot afterwards.
    const auto direction = position == 0 ? -1.0f : 1.0f;
    const auto length = 13.5f;
    // A trapezoid widening from 6.4 units at the pivot to 8.8 units at the tip, 13.5 long, with a
    // ball of radius 5.2 centred on the tip.
    juce::Path bat;
    bat.startNewSubPath (-3.2f, 0.0f);
    bat.lineTo (3.2f, 0.0f);
    bat.lineTo (4.4f, direction * length);
    bat.lineTo (-4.4f, direction * length);
    bat.closeSubPath();
    bat.addEllipse (-5.2f, direction * length - 5.2f, 10.4f, 10.4f);
    bat.applyTransform (juce::AffineTransform::translation (pivot));
    castShadow (g, bat, 0.6f, 3, { 3, 4 }, scale);

    // Both ends of the gradient have y = 0, so it varies only across x (pivot ± 5.4). The stops
    // form vertical light and dark bands, like reflections on a cylinder, whichever way the bat
    // points.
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
    // A radial highlight whose bright centre sits up and to the left of the tip, on the ball's lit
    // side.
    juce::ColourGradient shine (juce::Colours::white, tip.translated (-1.5f, -1.8f),
                                juce::Colours::white.withAlpha (0.0f), tip.translated (1.5f, 0.0f), true);
    g.setGradientFill (shine);
    g.fillEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (tip));
}

// The chrome ring is 1.6 units wider than the lens. A lit lamp gets a glow 4.2 times the lens
// radius and a hot radial fill; an unlit one gets a dark top-to-bottom fill. Both get a specular
// spot at the upper left, brighter when lit.
void ArtworkPainter::paintLamp (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour,
                                bool lit) const
{
    fillChromeRing (g, centre, radius + 1.6f, radius);
    const auto lens = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    if (lit)
    {
        paintGlow (g, centre, radius * 4.2f, colour.withAlpha (0.8f));
        // The centre is mostly white with a quarter of the lamp colour, shading to a slightly
        // darkened colour at one radius out.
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
    // The lamp follows the on state, not pressed, so it stays lit while the switch is held down.
    paintLamp (g, origin + footswitchLamp, 4.2f, lampRed, on);

    const auto centre = origin + footswitchCentre;
    fillChromeRing (g, centre, 23.0f, 0.0f);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.drawEllipse (juce::Rectangle<float> (46.0f, 46.0f).withCentre (centre), 0.8f);
    fillHexNut (g, centre, 19.5f, scale);

    // Pressing moves the cap down 1 unit and shrinks its radius from 13.5 to 13, gives it a
    // shorter, fainter shadow, and darkens the dome to 86%.
    const auto press = pressed ? 1.0f : 0.0f;
    const auto capRadius = 13.5f - 0.5f * press;
    juce::Path capOutline;
    capOutline.addEllipse (
        juce::Rectangle<float> (capRadius * 2.0f, capRadius * 2.0f).withCentre (centre.translated (0.0f, press)));
    castShadow (g, capOutline, pressed ? 0.4f : 0.6f, pressed ? 2 : 4, { 1, pressed ? 1 : 3 }, scale);
    // A flatness of 1.7 gives the footswitch a low dome, unlike the lever ball's 1.05.
    const auto cap = chromeDome (capRadius, 1.7f, pressed ? 0.86f : 1.0f, scale);
    const auto capSize = (float) (cap.getWidth() / scale);
    drawPixels (g, cap,
                { (float) (int) std::round (centre.x - capSize * 0.5f),
                  (float) (int) std::round (centre.y + press - capSize * 0.5f) },
                scale);
}

// Drawing order: an outer shadow (unpressed only), a near-black base, then an inset face 1 unit
// smaller whose corner radius is 1 less, so both outlines stay concentric.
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
    // The caption font is shrunk as needed to fit the body width less 3 units on each side; a
    // pressed caption drops 1 unit and dims with its key.
    g.setFont (fittedFont (fonts.get (TypefaceRole::caption, height, 0.14f), caption, body.getWidth() - 6.0f));
    g.setColour (ink.withAlpha (pressed ? 0.75f : 1.0f));
    g.drawText (caption, body.translated (0.0f, pressed ? 1.0f : 0.0f), juce::Justification::centred, false);
}

void ArtworkPainter::paintArrowKey (juce::Graphics& g, juce::Rectangle<float> bounds, bool next, bool pressed) const
{
    const auto body = bounds.reduced (2.0f);
    paintKey (g, body, pressed);
    const auto c = body.getCentre().translated (0.0f, pressed ? 1.0f : 0.0f);
    // d mirrors the triangle. For next, the flat side is at c.x - 3.5 and the tip at c.x + 4,
    // pointing right; otherwise the same shape points left.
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
    // Lamp buttons are always drawn unpressed; only the lamp shows their state. Its lens sits 7.5
    // units in from the left, and the caption uses the width left after trimming 13 units.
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
    // Each half is drawn pressed when it is the selected one: A when bSelected is false, B when it
    // is true.
    paintKey (g, halves.first, ! bSelected);
    paintKey (g, halves.second, bSelected);
    const char* letters[] = { "A", "B" };
    const juce::Rectangle<float> parts[] = { halves.first, halves.second };
    for (int i = 0; i < 2; ++i)
    {
        // True for the half that is chosen: with bSelected false, i = 0 gives (false == false), so
        // A is selected. The selected half drops 1 unit, lights its lamp and shows its letter at
        // full strength.
        const auto selected = (i == 1) == bSelected;
        const auto part = parts[i].translated (0.0f, selected ? 1.0f : 0.0f);
        paintLamp (g, { part.getX() + 8.0f, part.getCentreY() }, 2.4f, lampAmber, selected);
        g.setFont (fonts.get (TypefaceRole::caption, 13.0f));
        g.setColour (ink.withAlpha (selected ? 1.0f : 0.6f));
        g.drawText (letters[i], part.withTrimmedLeft (12.0f), juce::Justification::centred, false);
    }
}

void ArtworkPainter::paintCopyKey (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& from,
                                   const juce::String& to, bool pressed) const
{
    // Aligned with the A/B selector beside it, below the header bar.
    const auto body = bounds.withTrimmedTop (5.0f).reduced (2.0f);
    paintKey (g, body, pressed);
    const auto font = fonts.get (TypefaceRole::caption, 11.5f, 0.12f);
    const auto left = "COPY " + from;
    const auto arrowWidth = 9.0f;
    // The width of "COPY from", the 9-unit arrow gap and the target name are summed so the whole
    // group can be centred on the key.
    const auto total = font.getStringWidthFloat (left) + arrowWidth + font.getStringWidthFloat (to);
    auto x = body.getCentreX() - total * 0.5f;
    const auto y = body.getY() + (pressed ? 1.0f : 0.0f);
    g.setFont (font);
    g.setColour (ink.withAlpha (pressed ? 0.75f : 1.0f));
    // Text is laid out left to right from x: the source text in a 60-wide box, then x moves past
    // it for the brass arrow, then the target text sits 9 units further on in a 20-wide box.
    g.drawText (left, juce::Rectangle<float> (x, y, 60.0f, body.getHeight()), juce::Justification::centredLeft, false);
    x += font.getStringWidthFloat (left);
    const auto cy = y + body.getHeight() * 0.5f;
    juce::Path arrow;
    arrow.addTriangle (x + 2.5f, cy - 3.5f, x + 2.5f, cy + 3.5f, x + 7.0f, cy);
    g.setColour (brass.withAlpha (pressed ? 0.75f : 1.0f));
    g.fillPath (arrow);
    g.setColour (ink.withAlpha (pressed ? 0.75f : 1.0f));
    g.drawText (to, juce::Rectangle<float> (x + arrowWidth, y, 20.0f, body.getHeight()),
                juce::Justification::centredLeft, false);
}

} // namespace zr4172::artwork
