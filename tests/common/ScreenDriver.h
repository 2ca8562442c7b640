// Strovia ZR4172 — driving a plug-in window on a real X screen as a user does: finding it by
// its picture, clicks, drags and keys sent with xdotool at the window layout's coordinates,
// and reading back which frame of its film strip each control shows. A window shown at a
// larger size (200 %: two screen pixels per window pixel) is driven at the same layout
// coordinates, scaled, and read against the pictures drawn for its density.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PresetFiles.h"
#include "ScreenReader.h"
#include "artwork/Artwork.h"
#include "layout/WindowLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <thread>
#include <utility>

// Xlib last, and this header after gtest and the framework: its macros (None, Bool, Status,
// KeyPress...) clash with their names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace screen
{
namespace layout = zr4172::layout;
using zr4172::artwork::Picture;

/** Runs a command to its end (at most timeoutMs) and returns what it printed. */
inline juce::String run (const juce::StringArray& command, int timeoutMs = 10000)
{
    juce::ChildProcess process;
    if (! process.start (command))
        return {};
    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (timeoutMs);
    return output;
}

/** xdotool with its arguments; quoted arguments keep their spaces, and the quotes themselves
    are not typed. A connection the X server refused (as it now and then does to one that
    follows another closely) is tried again, so that no click or key is lost. */
inline void xdotool (const juce::String& arguments)
{
    auto command = juce::StringArray::fromTokens ("xdotool " + arguments, true);
    for (auto& argument : command)
        argument = argument.unquoted();
    for (int attempt = 0; attempt < 5 && run (command).contains ("Can't open display"); ++attempt)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
}

/** A fixed pause: only for what shows nowhere on the screen (a window manager's turn after a
    click, a host's transport running for a while). What the window shows is waited for with
    waitUntil instead. */
inline void settle (int milliseconds = 300)
{
    std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
}

/** Polls until the condition holds, at most timeoutMs; true when it came to hold. */
inline bool waitUntil (const std::function<bool()>& condition, int timeoutMs, int stepMs = 100)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        settle (stepMs);
    }
    return true;
}

inline bool closeEnough (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

/** The share of pixels of region that match expected. */
inline double match (const juce::Image& region, const juce::Image& expected)
{
    if (! region.isValid() || region.getBounds() != expected.getBounds())
        return 0.0;
    // Read through one bitmap each: a 200 % window has four times the pixels to compare.
    const juce::Image::BitmapData a (region, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (expected, juce::Image::BitmapData::readOnly);
    int same = 0;
    for (int y = 0; y < region.getHeight(); ++y)
        for (int x = 0; x < region.getWidth(); ++x)
            same += closeEnough (a.getPixelColour (x, y), b.getPixelColour (x, y)) ? 1 : 0;
    return static_cast<double> (same) / (region.getWidth() * region.getHeight());
}

/** The plug-in window somewhere on the screen, found by its background picture. Everything
    is asked in window pixels (the layout's 325 × 454); a window shown at scale 2 (200 %) is
    found, clicked, dragged and read at twice those coordinates on the screen, against the
    pictures drawn at twice the density, so that a frame shown there is told from the 1x one
    enlarged. */
class PluginWindow
{
public:
    /** scale: screen pixels per window pixel, 1 or 2 (one of the picture scales). */
    explicit PluginWindow (int screenPixelsPerWindowPixel = 1)
        : scale (screenPixelsPerWindowPixel), background (zr4172::artwork::getImage (Picture::background, scale))
    {
        jassert (zr4172::artwork::isPictureScale (scale));
    }

    /** Looks for the window until it shows, at most timeoutMs. */
    bool find (int timeoutMs)
    {
        return waitUntil ([this] { return (origin = locate()).has_value(); }, timeoutMs, 200);
    }

    bool isShowing() const { return origin.has_value(); }

    /** Where a point of the window lies on the screen. */
    juce::Point<int> at (int x, int y) const { return *origin + juce::Point<int> (x, y) * scale; }
    /** Where an area of the window lies on the screen. */
    juce::Rectangle<int> onScreen (juce::Rectangle<int> area) const { return toScreenPixels (area) + *origin; }
    juce::Point<int> centreOf (std::string_view name) const
    {
        const auto& c = layout::child (name);
        return at (c.x + c.width / 2, c.y + c.height / 2);
    }
    juce::Point<int> centreOf (const layout::OverlayChild& c) const
    {
        return at (c.x + c.width / 2, c.y + c.height / 2);
    }

    void click (juce::Point<int> p, bool park = true)
    {
        xdotool ("mousemove " + juce::String (p.x) + " " + juce::String (p.y) + " click 1");
        if (park)
            parkMouse();
    }
    void click (int x, int y) { click (at (x, y)); }
    void clickChild (std::string_view name) { click (centreOf (name)); }

    /** Drags a child vertically by dy window pixels (twice as many screen pixels at 200 %,
        so a drag moves a value as far at every size). */
    void dragChild (std::string_view name, int dy, int steps = 5, int pauseMs = 0)
    {
        const auto p = centreOf (name);
        dy *= scale;
        xdotool ("mousemove " + juce::String (p.x) + " " + juce::String (p.y) + " mousedown 1");
        for (int step = 1; step <= steps; ++step)
        {
            xdotool ("mousemove " + juce::String (p.x) + " " + juce::String (p.y + dy * step / steps));
            if (pauseMs > 0)
                settle (pauseMs);
        }
        xdotool ("mouseup 1");
        parkMouse();
    }

    /** Moves the pointer off the window, so that no control shows its hover look. */
    void parkMouse() { xdotool ("mousemove 0 0"); }

    /** An area of the window (window pixels) as the screen shows it, in screen pixels. */
    juce::Image grab (juce::Rectangle<int> area) const { return screen.grab (onScreen (area)); }
    juce::Image grabWindow() const { return grab ({ 0, 0, layout::windowWidth, layout::windowHeight }); }
    /** The whole screen into a picture file, for people to look at. */
    bool saveScreen (const juce::File& file) const
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (screen.grab (screen.bounds()), out);
    }

    /** The X window the plug-in draws into. */
    ::Window nativeWindow() const { return screen.windowAt (centreOf ("depthKnob_")); }
    bool hasKeyboardFocus() const { return screen.focusIsWithin (nativeWindow()); }

    /** The frame a child shows once it shows `expected`, or what it shows when timeoutMs
        have passed without: what a click or a key leads to is judged as soon as it shows. */
    int frameOnceShown (std::string_view name, int expected, std::optional<Picture> picture = {},
                        int timeoutMs = 3000) const
    {
        int shown = -1;
        waitUntil ([&] { return (shown = shownFrame (name, picture)) == expected; }, timeoutMs, 50);
        return shown;
    }

    /** The frame a child shows once it has moved from frame `from` and stopped changing (the
        same frame of its strip on two looks 100 ms apart), each at most timeoutMs; `from` when
        it never moved. Where a drag ends is not known before, and a window that paints the
        drag late (its first paint after a rest makes its back buffer anew) still shows `from`
        on two looks in a row. */
    int settledFrameAfter (std::string_view name, int from, int timeoutMs = 3000) const
    {
        int last = from;
        if (! waitUntil ([&] { return (last = shownFrame (name)) != from && last >= 0; }, timeoutMs, 50))
            return from;
        waitUntil (
            [&]
            {
                const int now = shownFrame (name);
                return std::exchange (last, now) == now && now >= 0;
            },
            timeoutMs, 100);
        return last;
    }

    /** Waits until the whole window looks the same on two looks 100 ms apart, at most
        timeoutMs; true when it did. */
    bool waitUntilStill (int timeoutMs = 3000) const
    {
        auto last = grabWindow();
        return waitUntil (
            [&]
            {
                auto now = grabWindow();
                return match (std::exchange (last, now), now) == 1.0;
            },
            timeoutMs, 100);
    }

    /** Watches the window for a while after something that must change nothing, and returns
        as soon as it differs from `before`: a change has no condition to wait for, so the
        time to give it is fixed. */
    void watchFor (int milliseconds, const juce::Image& before) const
    {
        waitUntil ([&] { return match (grabWindow(), before) < 0.999; }, milliseconds, 50);
    }

    /** The frame of the film strip a child shows right now, -1 when it shows none of them. */
    int shownFrame (std::string_view name, std::optional<Picture> picture = {}) const
    {
        const auto& c = layout::child (name);
        const auto strip = picture.value_or (c.picture);
        const auto region = grab ({ c.x, c.y, c.width, c.height });
        int best = -1;
        double bestMatch = 0.97;
        for (int frame = 0; frame < c.frames(); ++frame)
        {
            const auto score = match (region, expectedFrame (c, strip, frame));
            if (score > bestMatch)
            {
                bestMatch = score;
                best = frame;
            }
        }
        return best;
    }

    /** How much of an area of the window shows the background picture untouched. */
    double backgroundShare (juce::Rectangle<int> area) const
    {
        return match (grab (area), background.getClippedImage (toScreenPixels (area)));
    }

    /** How much of an area of the window shows the background with these pictures drawn
        over it in turn, each at its place in the window (an overlay's panel at 0, 0, an
        alert's icon where the alert draws it). */
    double shareShowing (juce::Rectangle<int> area,
                         std::initializer_list<std::pair<Picture, juce::Point<int>>> layers) const
    {
        juce::Image expected (juce::Image::RGB, area.getWidth() * scale, area.getHeight() * scale, true);
        juce::Graphics g (expected);
        g.drawImageAt (background, -area.getX() * scale, -area.getY() * scale);
        for (const auto& [layer, place] : layers)
            g.drawImageAt (picture (layer), (place.x - area.getX()) * scale, (place.y - area.getY()) * scale);
        return match (grab (area), expected);
    }

    // Which overlay is open, told by two places: a strip at the window's left edge that every
    // panel covers, and the middle, where an alert draws its icon.
    bool showsNoOverlay() const { return backgroundShare ({ 0, 300, 30, 40 }) > 0.99; }
    bool showsBrowser() const { return shareShowing (panelEdge, { { Picture::browserPanel, {} } }) > 0.99; }
    /** An alert panel (the new-folder overlay or an alert), with or without an alert's icon. */
    bool showsAlertPanel (bool withIcon) const
    {
        if (shareShowing (panelEdge, { { Picture::alertPanel, {} } }) <= 0.99)
            return false;
        const bool icon =
            shareShowing (iconArea,
                          { { Picture::alertPanel, {} }, { Picture::warningIcon, { 0, layout::alertOverlay::iconY } } })
                > 0.99
            || shareShowing (
                   iconArea,
                   { { Picture::alertPanel, {} }, { Picture::errorIcon, { 0, layout::alertOverlay::iconY } } })
                > 0.99;
        return icon == withIcon;
    }
    /** The file button's menu, which opens below the button over the window's face. */
    bool showsOptionsMenu() const { return backgroundShare ({ 8, 34, 50, 20 }) < 0.5; }

    /** "Save Preset As..." from the file button's menu, walked with the keys as a user may;
        true once the browser shows. */
    bool openSaveBrowser()
    {
        clickChild ("fileButton_");
        if (! waitUntil ([this] { return showsOptionsMenu(); }, 5000, 50))
            return false;
        xdotool ("key Down Down Return");
        return waitUntil ([this] { return showsBrowser(); }, 5000, 50);
    }

    /** A size from the file button's "Window Size" menu (100, 125, 150, 175 or 200), walked
        with the keys; false when the menu did not open. Where the window shows next is for
        the caller to find, at the new scale. */
    bool chooseWindowSize (int percent)
    {
        clickChild ("fileButton_");
        if (! waitUntil ([this] { return showsOptionsMenu(); }, 5000, 50))
            return false;
        // Save Preset, Save Preset As..., User Manual, Varnok Website, Window Size; the sizes
        // in steps of 25 from the first.
        xdotool ("key Down Down Down Down Down Right");
        settle (300);
        for (int size = 100; size < percent; size += 25)
            xdotool ("key Down");
        xdotool ("key Return");
        settle (1000);
        return true;
    }

    /** A picture at the window's density, decoded once. */
    const juce::Image& picture (Picture p) const
    {
        auto& image = pictures[p];
        if (! image.isValid())
            image = zr4172::artwork::getImage (p, scale);
        return image;
    }

    /** What a child looks like showing one frame of a strip: the frame over the background,
        both at the window's density, in screen pixels. */
    juce::Image expectedFrame (const layout::Child& c, Picture strip, int frame) const
    {
        const auto& info = zr4172::artwork::getInfo (strip);
        const auto area = toScreenPixels ({ c.x, c.y, c.width, c.height });
        juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g (image);
        g.drawImageAt (background, -area.getX(), -area.getY());
        g.drawImage (picture (strip), 0, 0, area.getWidth(), area.getHeight(), 0, frame * info.frameHeight() * scale,
                     info.width * scale, info.frameHeight() * scale);
        return image;
    }

    const int scale;
    const juce::Image background;

private:
    juce::Rectangle<int> toScreenPixels (juce::Rectangle<int> area) const
    {
        return { area.getX() * scale, area.getY() * scale, area.getWidth() * scale, area.getHeight() * scale };
    }

    /** The window's top-left corner: the place where the background's printed face shows. */
    std::optional<juce::Point<int>> locate() const
    {
        const auto shot = screen.grab (screen.bounds());
        if (! shot.isValid())
            return std::nullopt;
        juce::Point<int> probes[] = {
            { 30, 100 }, { 300, 110 }, { 120, 330 }, { 200, 345 }, { 10, 445 }, { 150, 445 }
        };
        juce::Colour printed[std::size (probes)];
        for (std::size_t i = 0; i < std::size (probes); ++i)
        {
            probes[i] *= scale;
            printed[i] = background.getPixelAt (probes[i].x, probes[i].y);
        }
        const auto face = toScreenPixels ({ 120, 300, 80, 40 });
        const juce::Image::BitmapData pixels (shot, juce::Image::BitmapData::readOnly);
        for (int y = 0; y + layout::windowHeight * scale <= shot.getHeight(); ++y)
            for (int x = 0; x + layout::windowWidth * scale <= shot.getWidth(); ++x)
            {
                bool all = true;
                for (std::size_t i = 0; i < std::size (probes) && all; ++i)
                    all = closeEnough (pixels.getPixelColour (x + probes[i].x, y + probes[i].y), printed[i], 0);
                if (all
                    && match (shot.getClippedImage (face + juce::Point<int> (x, y)).createCopy(),
                              background.getClippedImage (face).createCopy())
                        > 0.99)
                    return juce::Point<int> (x, y);
            }
        return std::nullopt;
    }

    static inline const juce::Rectangle<int> panelEdge { 0, 300, 12, 40 };
    static inline const juce::Rectangle<int> iconArea { 150, 140, 24, 20 };

    ScreenReader screen;
    std::optional<juce::Point<int>> origin;
    mutable std::map<Picture, juce::Image> pictures;
};

/** Where the save browser's name box is: the last row of the framework's file browser. */
inline juce::Point<int> browserNameBox (const PluginWindow& window)
{
    const auto& b = layout::browserOverlay::fileBrowser;
    return window.at (b.x + b.width * 2 / 3, b.y + b.height - 14);
}

using zr4172::test::CleanPresetFolder;
using zr4172::test::writePreset;

inline juce::File presetFolder()
{
    return zr4172::getPresetFolder();
}

} // namespace screen
