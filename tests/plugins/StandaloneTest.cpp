// Strovia ZR4172 — the standalone app in a real X window, driven as a user drives it: clicks,
// drags and keys sent with xdotool at the window layout's coordinates, and the result checked
// on the screen (regions of a screenshot against the film-strip frames) and in the preset
// folder. Runs with the test's temporary HOME.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork/Artwork.h"
#include "editor/WindowLayout.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace layout = zr4172::layout;
using zr4172::artwork::Picture;

namespace
{
const juce::File standaloneApp (ZR4172_STANDALONE_APP);

juce::String run (const juce::StringArray& command)
{
    juce::ChildProcess process;
    if (! process.start (command))
        return {};
    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (10000);
    return output;
}

void xdotool (const juce::String& arguments)
{
    // Quoted arguments keep their spaces; the quotes themselves are not typed.
    auto command = juce::StringArray::fromTokens ("xdotool " + arguments, true);
    for (auto& argument : command)
        argument = argument.unquoted();
    run (command);
}

void settle (int milliseconds = 300)
{
    std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
}

/** The X screen, read back pixel for pixel. */
class ScreenReader
{
public:
    ScreenReader() : display (XOpenDisplay (nullptr)) {}
    ~ScreenReader()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isOpen() const { return display != nullptr; }

    juce::Image grab (juce::Rectangle<int> area) const
    {
        juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
        auto* x = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), static_cast<unsigned> (area.getWidth()),
                             static_cast<unsigned> (area.getHeight()), AllPlanes, ZPixmap);
        if (x == nullptr)
            return {};
        for (int py = 0; py < area.getHeight(); ++py)
            for (int px = 0; px < area.getWidth(); ++px)
            {
                const auto pixel = XGetPixel (x, px, py);
                image.setPixelAt (px, py, juce::Colour ((juce::uint8) ((pixel >> 16) & 0xff), (juce::uint8) ((pixel >> 8) & 0xff),
                                                        (juce::uint8) (pixel & 0xff)));
            }
        XDestroyImage (x);
        return image;
    }

    juce::Rectangle<int> bounds() const
    {
        return { 0, 0, DisplayWidth (display, DefaultScreen (display)), DisplayHeight (display, DefaultScreen (display)) };
    }

private:
    Display* display;
};

bool closeEnough (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

/** The share of pixels of region that match expected. */
double match (const juce::Image& region, const juce::Image& expected)
{
    if (region.getBounds() != expected.getBounds())
        return 0.0;
    int same = 0;
    for (int y = 0; y < region.getHeight(); ++y)
        for (int x = 0; x < region.getWidth(); ++x)
            same += closeEnough (region.getPixelAt (x, y), expected.getPixelAt (x, y)) ? 1 : 0;
    return static_cast<double> (same) / (region.getWidth() * region.getHeight());
}

/** The running app, its window found on the screen by the background picture. */
class App
{
public:
    App()
    {
        background = zr4172::artwork::getImage (Picture::background);
        if (! screen.isOpen() || ! process.start (juce::StringArray { standaloneApp.getFullPathName() }))
            return;

        for (int attempt = 0; attempt < 100 && ! origin.has_value(); ++attempt)
        {
            settle (100);
            origin = findWindow();
        }
    }

    ~App()
    {
        process.kill();
        process.waitForProcessToFinish (5000);
    }

    bool isShowing() const { return origin.has_value(); }

    /** Where a point of the window lies on the screen. */
    juce::Point<int> at (int x, int y) const { return *origin + juce::Point<int> (x, y); }

    void click (int x, int y)
    {
        const auto p = at (x, y);
        xdotool ("mousemove " + juce::String (p.x) + " " + juce::String (p.y) + " click 1");
        parkMouse();
    }

    void clickChild (std::string_view name)
    {
        const auto& c = layout::child (name);
        click (c.x + c.width / 2, c.y + c.height / 2);
    }

    void dragChild (std::string_view name, int dy)
    {
        const auto& c = layout::child (name);
        const auto p = at (c.x + c.width / 2, c.y + c.height / 2);
        xdotool ("mousemove " + juce::String (p.x) + " " + juce::String (p.y) + " mousedown 1");
        for (int step = 1; step <= 5; ++step)
            xdotool ("mousemove " + juce::String (p.x) + " " + juce::String (p.y + dy * step / 5));
        xdotool ("mouseup 1");
        parkMouse();
    }

    void parkMouse()
    {
        xdotool ("mousemove 0 0");
        settle();
    }

    juce::Image grab (juce::Rectangle<int> area) const { return screen.grab (area + *origin); }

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
        return match (grab (area), background.getClippedImage (area));
    }

    juce::Image background;

private:
    juce::Image expectedFrame (const layout::Child& c, Picture strip, int frame) const
    {
        const auto& info = zr4172::artwork::getInfo (strip);
        juce::Image image (juce::Image::RGB, c.width, c.height, true);
        juce::Graphics g (image);
        g.drawImageAt (background, -c.x, -c.y);
        g.drawImage (zr4172::artwork::getImage (strip), 0, 0, c.width, c.height, 0, frame * info.frameHeight(), info.width,
                     info.frameHeight());
        return image;
    }

    /** The window's top-left corner: the place where the background's printed face shows. */
    std::optional<juce::Point<int>> findWindow() const
    {
        const auto shot = screen.grab (screen.bounds());
        const juce::Point<int> probes[] = { { 30, 100 }, { 300, 110 }, { 120, 330 }, { 200, 345 }, { 10, 445 }, { 150, 445 } };
        for (int y = 0; y + layout::windowHeight <= shot.getHeight(); ++y)
            for (int x = 0; x + layout::windowWidth <= shot.getWidth(); ++x)
            {
                bool all = true;
                for (const auto& p : probes)
                    if (! closeEnough (shot.getPixelAt (x + p.x, y + p.y), background.getPixelAt (p.x, p.y), 0))
                    {
                        all = false;
                        break;
                    }
                if (all && match (shot.getClippedImage ({ x + 120, y + 300, 80, 40 }).createCopy(),
                                  background.getClippedImage ({ 120, 300, 80, 40 }).createCopy()) > 0.99)
                    return juce::Point<int> (x, y);
            }
        return std::nullopt;
    }

    ScreenReader screen;
    juce::ChildProcess process;
    std::optional<juce::Point<int>> origin;
};

void writePreset (const juce::File& file, const char* depthText)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (juce::String (R"(<?xml version="1.0" encoding="UTF-8"?>
<varnokPatch version="1.0"><DeviceName>Strovia ZR4172</DeviceName><Properties deviceProductID="com.varnok.strovia.zr4172" deviceVersion="1.0.1" presetVersion="1.0">)")
                          + R"(<Value property="depth" type="number">)" + depthText + "</Value></Properties></varnokPatch>\n");
}
} // namespace

TEST (Standalone, AUserDrivesTheWindow)
{
    if (! ScreenReader().isOpen())
        GTEST_SKIP() << "no X display";
    ASSERT_TRUE (standaloneApp.existsAsFile());
    ASSERT_FALSE (run ({ "xdotool", "version" }).isEmpty()) << "xdotool is missing";

    const auto presets = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Varnok/Presets/StroviaZR4172");
    writePreset (presets.getChildFile ("A Shallow.szrp"), "0.00000");
    writePreset (presets.getChildFile ("B Deep.szrp"), "1.00000");

    App app;
    ASSERT_TRUE (app.isShowing()) << "the window never appeared";
    app.parkMouse();

    // The defaults: effect on, knobs at the middle, Type 1, A, sync and stereo off.
    EXPECT_EQ (app.shownFrame ("bypassButton_"), 2);
    EXPECT_EQ (app.shownFrame ("depthKnob_"), 50);
    EXPECT_EQ (app.shownFrame ("rateKnob_"), 50);
    EXPECT_EQ (app.shownFrame ("typeKnob_"), 0);
    EXPECT_EQ (app.shownFrame ("abButton_"), 0);
    EXPECT_EQ (app.shownFrame ("syncButton_"), 0);

    app.clickChild ("bypassButton_");
    EXPECT_EQ (app.shownFrame ("bypassButton_"), 0) << "the footswitch turns the effect off";

    app.clickChild ("type3ShortcutButton_");
    EXPECT_EQ (app.shownFrame ("typeKnob_"), 2) << "the lever follows the Type 3 caption";
    app.clickChild ("type2ShortcutButton_");
    EXPECT_EQ (app.shownFrame ("typeKnob_"), 1);

    app.dragChild ("mixKnob_", -60);
    const int mixFrame = app.shownFrame ("mixKnob_");
    EXPECT_GT (mixFrame, 60) << "dragging up turns the knob up";

    app.clickChild ("abButton_");
    EXPECT_EQ (app.shownFrame ("abButton_"), 1);
    EXPECT_EQ (app.shownFrame ("abCopyButton_", Picture::copyBToA), 0) << "the copy key reads B to A";
    EXPECT_EQ (app.shownFrame ("mixKnob_"), 50) << "B has its own settings";
    app.clickChild ("abButton_");
    EXPECT_EQ (app.shownFrame ("mixKnob_"), mixFrame) << "and A kept its own";

    app.clickChild ("syncButton_");
    EXPECT_EQ (app.shownFrame ("syncButton_"), 1);
    EXPECT_EQ (app.shownFrame ("rateSyncKnob_"), 9) << "the synced-rate knob takes the rate knob's place";

    // The logo opens the about panel over everything; any click closes it.
    app.clickChild ("aboutShowButton_");
    {
        const auto about = zr4172::artwork::getImage (Picture::about);
        EXPECT_GT (match (app.grab ({ 0, 200, 325, 200 }), about.getClippedImage ({ 0, 200, 325, 200 })), 0.99);
    }
    app.click (160, 300);
    EXPECT_GT (app.backgroundShare ({ 0, 300, 30, 40 }), 0.99) << "the panel closed";

    // Previous and next step through the preset folder and load each preset.
    app.clickChild ("presetIncButton_");
    EXPECT_EQ (app.shownFrame ("depthKnob_"), 0);
    app.clickChild ("presetIncButton_");
    EXPECT_EQ (app.shownFrame ("depthKnob_"), 100);
    app.clickChild ("presetDecButton_");
    EXPECT_EQ (app.shownFrame ("depthKnob_"), 0);

    // "Save Preset As..." from the file button's menu, with a typed name.
    app.clickChild ("fileButton_");
    xdotool ("key Down Down Return");
    settle();
    xdotool ("type --delay 30 \"Night Drive\"");
    xdotool ("key Return");
    settle (500);
    const auto saved = presets.getChildFile ("Night Drive.szrp");
    ASSERT_TRUE (saved.existsAsFile()) << "the browser saved nothing";
    EXPECT_TRUE (saved.loadFileAsString().contains (R"(<Value property="depth" type="number">0.00000</Value>)"));
    EXPECT_GT (app.backgroundShare ({ 0, 300, 30, 40 }), 0.99) << "the browser closed";
}

// A new user's first save: no preset folder yet when the app starts (the window, and with it
// the save browser, is made before the folder exists). "Save Preset As...", a name with a
// "#" and a ",", Return for SAVE: the preset lies in the preset folder under that name, and
// the browser has closed.
TEST (Standalone, ANewUsersFirstSaveLandsInThePresetFolderAsTyped)
{
    if (! ScreenReader().isOpen())
        GTEST_SKIP() << "no X display";
    ASSERT_TRUE (standaloneApp.existsAsFile());
    ASSERT_FALSE (run ({ "xdotool", "version" }).isEmpty()) << "xdotool is missing";

    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    documents.getChildFile ("Varnok").deleteRecursively();
    const auto presets = documents.getChildFile ("Varnok/Presets/StroviaZR4172");
    ASSERT_FALSE (presets.exists());

    App app;
    ASSERT_TRUE (app.isShowing()) << "the window never appeared";
    app.parkMouse();

    app.clickChild ("fileButton_");
    xdotool ("key Down Down Return");
    settle();
    EXPECT_TRUE (presets.isDirectory()) << "the preset folder is made before the browser opens";
    xdotool ("type --delay 30 \"Lead #1, warm\"");
    settle();
    xdotool ("key Return");

    // Waited for, each at most three seconds: the file written whole, then the browser gone.
    const auto saved = presets.getChildFile ("Lead #1, warm.szrp");
    const auto within3s = [] (const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < 30 && ! done(); ++attempt)
            settle (100);
        return done();
    };
    ASSERT_TRUE (within3s ([&] { return saved.loadFileAsString().contains ("</varnokPatch>"); }))
        << "the browser saved nothing there; the preset folder holds "
        << presets.findChildFiles (juce::File::findFilesAndDirectories, true).size() << " entries";
    EXPECT_TRUE (within3s ([&] { return app.backgroundShare ({ 0, 300, 30, 40 }) > 0.99; })) << "the browser closed";
}
