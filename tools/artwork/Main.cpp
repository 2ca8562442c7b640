// Strovia ZR4172 — artwork generator.
// SPDX-License-Identifier: GPL-3.0-or-later

//   zr4172-artwork [--out DIR]        draws every picture into DIR (default: artwork/), at 1x
//                                     (NAME.png) and 2x (NAME@2x.png), the 2x film strips with
//                                     their frames side by side
//   zr4172-artwork --contact-sheet FILE [--from DIR]
//                                     lays the pictures of DIR out on one sheet
//   zr4172-artwork --icon FILE        the standalone app's icon, 256 x 256

#include "ArtworkPainter.h"
#include "artwork/StoredLayout.h"
#include "processor/PluginIdentity.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

using namespace zr4172::artwork;
namespace layout = zr4172::layout;

namespace
{
// The file is deleted first because JUCE's FileOutputStream positions itself at the end of an
// existing file. The result is false if the image is invalid, the stream can't open, or encoding
// fails.
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return image.isValid() && out.openedOk() && png.writeImageToStream (image, out);
}

// Frames are stacked vertically: frame 3 of a strip whose frames are 40 high, at scale 2, starts
// at y = 3 × 40 × 2 = 240 and is one frame tall.
juce::Image frameOf (const juce::Image& strip, Picture picture, int frame, int scale = 1)
{
    const auto& info = getInfo (picture);
    return strip.getClippedImage (
        { 0, frame * info.frameHeight() * scale, info.width * scale, info.frameHeight() * scale });
}

/** Lays the pictures out for a person to judge at a glance: the window in two states, the
    overlays over it, the window drawn from the 2x pictures with a detail beside the 1x
    pictures enlarged, and the frames of every strip. */
class ContactSheet
{
public:
    // Loads every picture at every scale from folder and converts each to the in-memory layout. A
    // file that can't be read leaves an invalid image, which missingPictures reports.
    ContactSheet (const Typefaces& typefaces, const juce::File& folder) : fonts (typefaces)
    {
        for (size_t s = 0; s < pictureScales.size(); ++s)
            for (const auto& info : pictureTable)
                pictures[s][(size_t) info.picture] = fromStoredLayout (
                    juce::ImageFileFormat::loadFrom (folder.getChildFile (fileNameAt (info, pictureScales[s]))), info,
                    pictureScales[s]);
    }

    // Returns the names of the pictures that failed to load, separated by commas, or an empty
    // string when all loaded.
    juce::String missingPictures() const
    {
        juce::StringArray missing;
        for (size_t s = 0; s < pictureScales.size(); ++s)
            for (const auto& info : pictureTable)
                if (! pictures[s][(size_t) info.picture].isValid())
                    missing.add (fileNameAt (info, pictureScales[s]));
        return missing.joinIntoString (", ");
    }

    // Draws on a fixed 2600-high canvas and crops it to the height actually used. The left column
    // holds the five panels in a row, the 2x window and the two detail crops; the right column,
    // from x = 700, holds the film strips.
    juce::Image render() const
    {
        juce::Image sheet (juce::Image::RGB, sheetWidth, 2600, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff2b2b2b));
        label (g, "Strovia ZR4172 artwork", 20, 10, 22.0f);

        const auto idle = window (WindowState::idle);
        const auto engaged = window (WindowState::engaged);
        const juce::Image panels[] = { idle, engaged, overlay (idle, true), overlay (idle, false), about() };
        const char* captions[] = { "window", "window: sync, stereo, B, type 3, effect on", "alert with warning",
                                   "save browser", "about" };
        for (int i = 0; i < 5; ++i)
        {
            const auto x = 20 + i * 340;
            label (g, captions[i], x, 44, 14.0f);
            g.drawImageAt (panels[i], x, 64);
        }

        label (g, "window at 200 %, drawn from the 2x pictures", 20, 534, 14.0f);
        g.drawImageAt (window (WindowState::idle, 2), 20, 554);

        // The same corner enlarged from the 1x pictures and drawn from the 2x ones, one above the other.
        const juce::Rectangle<int> detail (10, 108, 220, 110);
        // The 2x window is 2 × (windowHeight + 1) rows tall, because window() adds one row; the
        // detail crops start 30 units below it.
        auto detailY = 554 + 2 * (layout::windowHeight + 1) + 30;
        // Low resampling quality keeps each enlarged 1x pixel as a hard-edged 2 × 2 block, so it
        // can be compared with the true 2x crop below it.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        label (g, "detail: the 1x pictures enlarged", 20, detailY - 20, 14.0f);
        g.drawImageTransformed (idle.getClippedImage (detail),
                                juce::AffineTransform::scale (2.0f).translated (20.0f, (float) detailY));
        detailY += detail.getHeight() * 2 + 30;
        label (g, "detail: the 2x pictures", 20, detailY - 20, 14.0f);
        // Scaling the rectangle by 2 takes the same region from the 2x window.
        g.drawImageAt (window (WindowState::idle, 2).getClippedImage (detail * 2), 20, detailY);
        const auto leftColumnBottom = detailY + detail.getHeight() * 2;

        auto y = 534;
        const auto left = 700;
        for (const auto& info : pictureTable)
        {
            // Single-frame pictures have no frames to list, so only strips appear here.
            if (info.frames == 1)
                continue;
            const juce::String name (info.fileName.data(), info.fileName.size());
            label (g,
                   name + "  " + juce::String (info.width) + " x " + juce::String (info.height) + ", "
                       + juce::String (info.frames) + " frames" + (info.frames > 19 ? " (every tenth shown)" : ""),
                   left, y, 13.0f);
            y += 18;
            auto x = left;
            // Strips with more than 19 frames show every tenth frame; 101 frames would show frames
            // 0, 10, …, 100, eleven in all.
            const auto step = info.frames > 19 ? 10 : 1;
            for (int frame = 0; frame < info.frames; frame += step)
            {
                // A frame that would run past 10 units from the sheet's right edge wraps to a new
                // row.
                if (x + info.width > sheetWidth - 10)
                {
                    x = left;
                    y += info.frameHeight() + 6;
                }
                g.setColour (juce::Colour (0xff151515));
                g.fillRect (x - 1, y - 1, info.width + 2, info.frameHeight() + 2);
                g.drawImageAt (frameOf (get (info.picture), info.picture, frame), x, y);
                x += info.width + 6;
            }
            y += info.frameHeight() + 14;
        }
        // The sheet is cropped to whichever column reaches lower, plus a 20-unit margin.
        // createCopy is needed because a clipped image shares pixels with the canvas.
        const auto height = juce::jmax (y, leftColumnBottom) + 20;
        return sheet.getClippedImage ({ 0, 0, sheetWidth, height }).createCopy();
    }

private:
    static constexpr int sheetWidth = 1720;

    const juce::Image& get (Picture picture, int scale = 1) const
    {
        // Scale 1 reads row 0 and any other scale reads row 1.
        return pictures[scale == 1 ? 0 : 1][(size_t) picture];
    }

    void label (juce::Graphics& g, const juce::String& text, int x, int y, float height) const
    {
        g.setFont (fonts.get (TypefaceRole::small, height));
        g.setColour (juce::Colour (0xffdddddd));
        g.drawText (text, x, y, 1000, (int) height + 4, juce::Justification::centredLeft, false);
    }

    enum class WindowState
    {
        idle,   // effect off, knobs turned a little
        engaged // sync, stereo, B active, type 3, effect on, knobs turned
    };

    /** The window as the editor lays it out: every pictured child of the layout at its place,
        showing the frame of the given state, from the pictures of the given scale. */
    juce::Image window (WindowState state, int scale = 1) const
    {
        struct Shown
        {
            std::string_view name;
            int frames[2]; // by WindowState; a knob's frame is its value x 100
        };
        static constexpr Shown shown[] = {
            { "presetIncButton_", { 0, 1 } },    { "abButton_", { 0, 1 } },     { "bypassButton_", { 0, 2 } },
            { "stereoSpreadButton_", { 0, 1 } }, { "syncButton_", { 0, 1 } },   { "typeKnob_", { 0, 2 } },
            { "rateKnob_", { 50, 50 } },         { "rateSyncKnob_", { 9, 9 } }, { "depthKnob_", { 30, 100 } },
            { "feedbackKnob_", { 60, 0 } },      { "mixKnob_", { 50, 75 } },    { "levelKnob_", { 50, 50 } },
        };
        // Children missing from the list show frame 0.
        const auto frameFor = [state] (std::string_view name)
        {
            for (const auto& f : shown)
                if (f.name == name)
                    return f.frames[(size_t) state];
            return 0;
        };
        const bool engaged = state == WindowState::engaged;

        // One row taller than the window; the detail offsets in render rely on this.
        juce::Image image (juce::Image::RGB, layout::windowWidth * scale, (layout::windowHeight + 1) * scale, true);
        juce::Graphics g (image);
        drawInWindowPixels (g, scale);
        drawPixels (g, get (Picture::background, scale), {}, scale);
        // Skips children without a picture and overlay children, plus those whose visibility
        // depends on sync: sync-on children show only when engaged and sync-off children only when
        // idle.
        for (const auto& c : layout::windowChildren)
        {
            if (! c.hasPicture || c.action == layout::Action::overlay)
                continue;
            if ((c.visibility == layout::Visibility::whileSyncOn && ! engaged)
                || (c.visibility == layout::Visibility::whileSyncOff && engaged))
                continue;
            // The engaged state draws each child's second picture.
            const auto picture = engaged ? c.secondPicture : c.picture;
            drawPixels (g, frameOf (get (picture, scale), picture, frameFor (c.name), scale),
                        { (float) c.x, (float) c.y }, scale);
        }

        constexpr const auto& menu = layout::child ("presetMenu_");
        g.setColour (juce::Colours::black);
        g.setFont (juce::Font (fonts.get (TypefaceRole::small, 15.0f)));
        const char* presetNames[] = { "Init", "Deep Swirl*" };
        // The preset text is inset by presetTextInset on both sides; the name is indexed by state,
        // so engaged shows the edited preset marked with an asterisk.
        g.drawText (presetNames[(size_t) state], menu.x + layout::presetTextInset, menu.y,
                    menu.width - 2 * layout::presetTextInset, menu.height, juce::Justification::centred, false);
        return image;
    }

    /** The about panel with the version text the plug-in writes into it. */
    juce::Image about() const
    {
        // Works on a copy so the loaded picture isn't drawn on.
        auto image = get (Picture::about).createCopy();
        juce::Graphics g (image);
        g.setFont (fonts.get (TypefaceRole::small, 15.0f));
        g.setColour (juce::Colour (211, 211, 211));
        const auto& label = layout::aboutVersionLabel;
        g.drawText (juce::String (zr4172::identity::versionString) + " (64bit)", label.x, label.y, label.width,
                    label.height, juce::Justification::bottomLeft, false);
        return image;
    }

    void placeButton (juce::Graphics& g, Picture picture, int frame, const layout::OverlayChild& place) const
    {
        g.drawImageAt (frameOf (get (picture), picture, frame), place.x, place.y);
    }

    // Draws on a copy of under. The alert branch returns early; otherwise the save browser is
    // drawn.
    juce::Image overlay (const juce::Image& under, bool alert) const
    {
        auto image = under.createCopy();
        juce::Graphics g (image);
        if (alert)
        {
            g.drawImageAt (get (Picture::alertPanel), 0, 0);
            namespace a = layout::alertOverlay;
            g.drawImageAt (get (Picture::warningIcon), 0, a::iconY);
            g.setFont (fonts.get (TypefaceRole::small, 15.0f));
            g.setColour (juce::Colour (211, 211, 211));
            // The alert's text area is stored as fractions of the window size, so each one is
            // multiplied by the width or height.
            const auto w = (float) layout::windowWidth, h = (float) layout::windowHeight;
            g.drawFittedText (
                "Are you sure you want to overwrite this preset?\n\n\"Init.szrp\"",
                juce::Rectangle<float> (a::titleX * w, a::titleY * h, a::titleWidth * w, a::titleHeight * h)
                    .toNearestInt(),
                juce::Justification::centred, 5);
            // The OK button shows frame 0 and Cancel shows frame 1.
            placeButton (g, Picture::okButton, 0, layout::dialogButtons::ok);
            placeButton (g, Picture::cancelButton, 1, layout::dialogButtons::cancel);
            return image;
        }
        namespace b = layout::browserOverlay;
        g.drawImageAt (get (Picture::browserPanel), 0, 0);
        g.drawImageAt (get (Picture::titleSaveAs), 0, 0);
        placeButton (g, Picture::newFolderButton, 0, b::newFolderButton);
        placeButton (g, Picture::saveButton, 0, b::okButton);
        placeButton (g, Picture::cancelButton, 0, b::cancelButton);
        return image;
    }

    const Typefaces& fonts;
    // One row of images per picture scale, each indexed by the Picture value.
    juce::Image pictures[pictureScales.size()][pictureTable.size()];
};
} // namespace

// Options are checked in a fixed order: --icon wins, then --contact-sheet, and with neither the
// pictures are generated. Each branch exits with 0 on success and 1 on failure.
int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    // Returns the argument after option, or fallback when the option is absent or is the last
    // argument.
    auto optionValue = [&args] (const char* option, const juce::String& fallback)
    {
        const auto index = args.indexOf (option);
        return index >= 0 && index + 1 < args.size() ? args[index + 1] : fallback;
    };
    const juce::File artworkFolder (ZR4172_ARTWORK_DIR);

    Typefaces fonts;
    juce::String error;
    // Every branch needs the typefaces, so a load failure ends the program before any output is
    // written.
    if (! fonts.load (error))
    {
        std::cerr << error << std::endl;
        return 1;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // Returns the process exit code: 1 if writing failed, otherwise 0 after printing the written
    // path.
    const auto writeOne = [] (const juce::Image& image, const juce::File& target)
    {
        if (! writePng (image, target))
        {
            std::cerr << "cannot write " << target.getFullPathName() << std::endl;
            return 1;
        }
        std::cout << target.getFullPathName() << std::endl;
        return 0;
    };

    if (args.contains ("--icon"))
        return writeOne (ArtworkPainter (fonts, 1).renderAppIcon (256),
                         cwd.getChildFile (optionValue ("--icon", "strovia-zr4172.png")));

    if (args.contains ("--contact-sheet"))
    {
        // --from is resolved against the working directory; an absolute path is used as given.
        const ContactSheet sheet (fonts, cwd.getChildFile (optionValue ("--from", artworkFolder.getFullPathName())));
        // The sheet is rendered only when every picture at every scale loaded.
        if (const auto missing = sheet.missingPictures(); missing.isNotEmpty())
        {
            std::cerr << "missing pictures: " << missing << std::endl;
            return 1;
        }
        return writeOne (sheet.render(), cwd.getChildFile (optionValue ("--contact-sheet", "contact-sheet.png")));
    }

    const auto folder = cwd.getChildFile (optionValue ("--out", artworkFolder.getFullPathName()));
    folder.createDirectory();
    // Each scale gets its own painter. Every picture is converted to the stored layout before
    // writing, and the first failed write ends the run with 1.
    for (const auto scale : pictureScales)
    {
        const ArtworkPainter painter (fonts, scale);
        for (const auto& info : pictureTable)
        {
            const auto file = folder.getChildFile (fileNameAt (info, scale));
            if (! writePng (toStoredLayout (painter.render (info.picture), info, scale), file))
            {
                std::cerr << "cannot write " << file.getFullPathName() << std::endl;
                return 1;
            }
            std::cout << file.getFileName() << " " << file.getSize() << " bytes" << std::endl;
        }
    }
    return 0;
}
