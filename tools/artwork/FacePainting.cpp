// Strovia ZR4172 — the pedal's face: the painted enclosure, the header bar and its preset
// display, the title, the knob scales and legends, the footswitch plate and the maker's emblem.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArtworkPainter.h"
#include "PainterShared.h"

#include <cmath>

namespace zr4172::artwork
{

namespace
{
// Height of the header bar in window units; the enclosure's gradient, edges and frame all start
// below it.
constexpr int headerHeight = 32;

// What the face prints under the window's hot spots and behind its preset name.
constexpr const auto& type1Caption = layout::child ("type1ShortcutButton_");
constexpr const auto& type2Caption = layout::child ("type2ShortcutButton_");
constexpr const auto& type3Caption = layout::child ("type3ShortcutButton_");
constexpr const auto& logo = layout::child ("aboutShowButton_");
constexpr const auto& presetName = layout::child ("presetMenu_");
// The hot-spot rectangles are taken from the layout once, at static initialisation. typeCaptions
// is indexed 0..2 in the same order as the legend strings in paintFace.
const juce::Rectangle<float> typeCaptions[] = { boundsOf (type1Caption), boundsOf (type2Caption),
                                                boundsOf (type3Caption) };
const juce::Rectangle<float> logoArea = boundsOf (logo);
const juce::Rectangle<float> presetField = boundsOf (presetName);
} // namespace

// Paints the whole background in layers, each one covering the ones before: paint, grain, edges,
// print, header and display, title, knob scales, legends, footswitch plate, logo.
juce::Image ArtworkPainter::paintFace() const
{
    auto image = blankImage (juce::Image::ARGB, windowWidth, windowHeight);
    juce::Graphics g (image);
    drawInWindowPixels (g, scale);

    // Painted enclosure: a deep teal coat lit from the upper left, with metal flake in it.
    g.setGradientFill (juce::ColourGradient (paintLight, 0.0f, (float) headerHeight, paintDark, (float) windowWidth,
                                             (float) windowHeight, false));
    // The coat's gradient runs from the light colour at the header's lower-left corner to the dark
    // colour at the bottom-right corner of the window.
    g.fillAll();
    // A faint radial sheen centred at (60, 90), fading to nothing by (260, 330), reinforces the
    // upper-left light.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.10f), 60.0f, 90.0f,
                                             juce::Colours::white.withAlpha (0.0f), 260.0f, 330.0f, true));
    g.fillAll();
    addPaintGrain (image, { 0, 0, windowWidth, windowHeight }, 0x5eed0001, 0.028f, 0.006f, scale);

    // The rounded edge of the enclosure.
    for (int i = 0; i < 4; ++i)
    {
        // Four 1-unit lines per edge, each fainter further in: the fade runs from 1 at i = 0 down
        // to 0.25 at i = 3. Only the left edge is lit; the right and bottom edges are shaded,
        // matching the upper-left light.
        const auto inset = (float) i;
        const auto fade = 1.0f - (float) i / 4.0f;
        g.setColour (juce::Colours::white.withAlpha (0.10f * fade));
        g.drawLine (inset, (float) headerHeight, inset, (float) windowHeight - inset, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.32f * fade));
        // The half-unit offset puts the centre of each 1-wide line on a pixel centre, so the right
        // edge fills column windowWidth - 1 - i and the bottom edge fills row windowHeight - 1 -
        // i.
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
        // Each sweep is sampled every 2 units across the window.
        for (int x = 0; x <= windowWidth; x += 2)
        {
            // One cycle spans 260 units, and each wave is shifted a third of a cycle. The
            // amplitude grows from 13 × 0.6 at the left edge to 13 at the right, about y = 346;
            // for wave 0 at x = 65 the phase is pi/2, so y = 346 plus the full amplitude at that
            // x.
            const auto phase = juce::MathConstants<float>::twoPi * ((float) x / 260.0f + (float) wave / 3.0f);
            const auto y = 346.0f + 13.0f * std::sin (phase) * (0.6f + 0.4f * (float) x / (float) windowWidth);
            if (x == 0)
                sweep.startNewSubPath ((float) x, y);
            else
                sweep.lineTo ((float) x, y);
        }
        // The three waves get increasing opacity: 0.10, 0.14 and 0.18.
        g.setColour (ink.withAlpha (0.1f + 0.04f * (float) wave));
        g.strokePath (sweep, juce::PathStrokeType (1.6f));
    }
    g.setColour (ink.withAlpha (0.3f));
    // The pinstripe is inset 4.5 units from the window edges and from the header's bottom.
    g.drawRoundedRectangle (4.5f, (float) headerHeight + 4.5f, (float) windowWidth - 9.0f,
                            (float) (windowHeight - headerHeight) - 9.0f, 6.0f, 1.0f);

    // Header bar: black anodised strip with the preset display.
    const juce::Rectangle<float> header (0.0f, 0.0f, (float) windowWidth, (float) headerHeight);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff303236), 0.0f, 0.0f, juce::Colour (0xff151618), 0.0f,
                                             header.getBottom(), false));
    g.fillRect (header);
    addBrushStreaks (image, header.toNearestInt(), 0x5eed0002, 0.03f, scale);
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    // A 1-unit highlight on the header's bottom row, followed by a shadow fading over 6 units onto
    // the paint, sets the bar above the face.
    g.fillRect (0.0f, header.getBottom() - 1.0f, header.getWidth(), 1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.45f), 0.0f, header.getBottom(),
                                             juce::Colours::black.withAlpha (0.0f), 0.0f, header.getBottom() + 6.0f,
                                             false));
    g.fillRect (0.0f, header.getBottom(), header.getWidth(), 6.0f);

    // A dark bezel fills the preset field; the glass inside it is inset 1.5 units and gets its own
    // 5-unit shadow under the top edge, so it reads as recessed.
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
        // The picture whose layout bounds position this scale.
        Picture knob;
        const char* name;
        // Whether the name is printed 15 units above the knob's bounds or just below them.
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
        // Only the feedback knob uses the small radius, matching what paintKnob draws there, so
        // the ticks start just outside the knob's rim.
        const auto small = knobScale.knob == Picture::feedbackKnob;
        const auto radius = small ? smallKnobRadius : largeKnobRadius;
        const auto centre = bounds.getCentre();
        // Eleven ticks, 0 to 10. Ticks 0, 5 and 10 are major: they reach radius + 7.5 instead of +
        // 5.5 and are drawn thicker. Every tick starts 2.5 units outside the rim, and (sin, -cos)
        // measures each angle clockwise from straight up.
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
        // A caption above sits 15 units over the bounds. A caption below sits 1 unit under a large
        // knob or 2 under the small one.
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
        // The brass dot sits 3 units left of each hot spot; the text starts 3 units inside the
        // spot and gets 2 extra units of height above and below.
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
        // The plate is painted on its own transparent layer. The brush streaks then change only
        // this layer's pixels, not the teal paint, and the layer is composited over the face
        // afterwards.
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
        // A white stroke half a unit lower, then the dark outline on top, leaves a light lip along
        // the lower edge as a bevel.
        g.strokePath (platePath, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 0.5f));
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.strokePath (platePath, juce::PathStrokeType (0.8f));
        // Screws sit 7 units in from each corner, each with a diagonal slot 4.4 units long.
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
    // The emblem, of radius 15, is centred 17 units in and so spans x + 2 to x + 32; both text
    // lines start at about x + 38, just clear of it.
    printText (g, "VARNOK", fonts.get (TypefaceRole::brand, 18.0f, 0.08f),
               { logoArea.getX() + 38.0f, logoArea.getY() + 14.0f, logoArea.getWidth() - 38.0f, 18.0f },
               juce::Justification::centredLeft, ink);
    printText (g, "STROVIA ZR4172", fonts.get (TypefaceRole::caption, 9.0f, 0.1f),
               { logoArea.getX() + 38.5f, logoArea.getY() + 32.0f, logoArea.getWidth() - 38.0f, 10.0f },
               juce::Justification::centredLeft, brass);

    return image;
}

// Draws a ring with a faint shadow 0.6 units below, then two sine sweeps across 1.5 times the
// radius with amplitude 0.38 times the radius. For radius 15 that is 22.5 wide and about 5.7 high;
// the brass sweep is drawn thinner, over the first.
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
        // Each sweep is 48 straight segments spanning exactly one full cycle.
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

} // namespace zr4172::artwork
