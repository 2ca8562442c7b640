// Strovia ZR4172 — where everything in the plug-in window sits, and what it is bound to.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork/PictureTable.h"
#include "common/ParameterIndex.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zr4172::layout
{

inline constexpr int windowWidth = 325;
inline constexpr int windowHeight = 454;

/** The about panel: one pixel taller than the window, so that its picture covers the window
    completely. */
inline constexpr int aboutPanelWidth = windowWidth;
inline constexpr int aboutPanelHeight = windowHeight + 1;

/** The class a child of the window is made of. */
enum class ControlKind
{
    kickButton,     // Varnok2StateKickButton: momentary; invisible without a picture
    toggleButton,   // Varnok2StateButton: latching, two frames
    footswitch,     // Varnok4StateButton3PDT
    lever,          // VarnokVerticalSwitch2
    knob,           // VarnokKnob
    rateKnob,       // VarnokModDelayFreq20HzMaxLog10Knob
    syncKnob,       // VarnokModDelaySyncKnob
    presetMenu,     // VarnokPresetMenu
    splash,         // VarnokSplashScreen
    presetBrowser,  // VarnokPresetBrowser
    overwriteAlert, // VarnokOverwriteComponent
    alert           // VarnokAlertComponent
};

/** What a child does or shows. */
enum class Action
{
    parameter,      // shows and sets the host parameter `parameter`
    setParameterTo, // a click sets `parameter` to `value`
    showOptionsMenu,
    previousPreset,
    nextPreset,
    presetName,    // shows the preset of the current program's active channel
    activeChannel, // off = A, on = B
    copyChannel,   // copies the active channel to the other one
    showAbout,
    overlay // hidden until the window shows it
};

/** When a child is visible. */
enum class Visibility
{
    always,
    whileSyncOff,
    whileSyncOn,
    hidden
};

inline constexpr double noDoubleClickValue = -1.0;
/** Where a double click returns a knob: twelve o'clock, or the first step (the synced rate's
    8/1). */
inline constexpr double twelveOClock = 0.5;
inline constexpr double firstStep = 0.0;

/** One child of the window. Bounds are pixels from the window's top-left corner; a control
    with a picture is exactly one frame of it in size.

    A row of the table is made by one of the functions in detail below and then reads its
    further properties off by name, for example
    `control (...).shownWhile (Visibility::whileSyncOff).doubleClickReturnsTo (twelveOClock)`. */
struct Child
{
    std::string_view name; // the member name with its trailing underscore
    ControlKind kind;
    int x, y, width, height;
    bool hasPicture;
    artwork::Picture picture; // meaningful only with hasPicture
    Action action;
    artwork::Picture secondPicture; // shown instead of picture in the other state (the copy key while B is active)
    int parameter = -1;             // the ParameterIndex, as hosts count it, for parameter and setParameterTo
    float value = 0.0f;             // for setParameterTo
    Visibility visibility = Visibility::always;
    double doubleClickValue = noDoubleClickValue; // knobs: the value a double click returns to
    bool valuePopup = false;                      // knobs: the value pop-up while dragging

    constexpr int frames() const { return hasPicture ? artwork::getInfo (picture).frames : 0; }

    constexpr Child shownWhile (Visibility when) const
    {
        auto c = *this;
        c.visibility = when;
        return c;
    }

    constexpr Child doubleClickReturnsTo (double knobValue) const
    {
        auto c = *this;
        c.doubleClickValue = knobValue;
        return c;
    }

    constexpr Child withValuePopup() const
    {
        auto c = *this;
        c.valuePopup = true;
        return c;
    }

    constexpr Child withSecondPicture (artwork::Picture second) const
    {
        auto c = *this;
        c.secondPicture = second;
        return c;
    }
};

namespace detail
{
using artwork::Picture;

/** A control drawn from a film strip, always visible until told otherwise. */
constexpr Child control (std::string_view name, ControlKind kind, int x, int y, int w, int h, Picture picture,
                         Action action)
{
    return { name, kind, x, y, w, h, true, picture, action, picture };
}

/** A control drawn from a film strip that shows and sets a host parameter. */
constexpr Child control (std::string_view name, ControlKind kind, int x, int y, int w, int h, Picture picture,
                         Action action, ParameterIndex parameter)
{
    return { name, kind, x, y, w, h, true, picture, action, picture, index (parameter) };
}

/** A button without a picture over something printed on the face. */
constexpr Child hotSpot (std::string_view name, int x, int y, int w, int h, Action action)
{
    return { name, ControlKind::kickButton, x, y, w, h, false, Picture::background, action, Picture::background };
}

/** A hot spot whose click sets a host parameter to a value. */
constexpr Child hotSpot (std::string_view name, int x, int y, int w, int h, Action action, ParameterIndex parameter,
                         float value)
{
    return { name,
             ControlKind::kickButton,
             x,
             y,
             w,
             h,
             false,
             Picture::background,
             action,
             Picture::background,
             index (parameter),
             value };
}

/** A child hidden until the window shows it, at the window's top-left corner. */
constexpr Child overlay (std::string_view name, ControlKind kind, int w, int h, bool hasPicture, Picture picture)
{
    return { name, kind, 0, 0, w, h, hasPicture, picture, Action::overlay, picture, -1, 0.0f, Visibility::hidden };
}
} // namespace detail

/** Every child of the window, in construction order, which is also z-order (later rows lie
    above earlier ones). The editor builds its children by walking this table; the artwork
    generator crops the opaque strips from the face at these places and prints the captions
    under the hot spots; the contact sheet and the tests read the same rows. */
// One row per child, kept as the table it is.
// clang-format off
inline constexpr std::array<Child, 24> windowChildren { {
    detail::control ("fileButton_", ControlKind::kickButton, 6, 3, 58, 26, artwork::Picture::fileButton, Action::showOptionsMenu),
    detail::control ("presetDecButton_", ControlKind::kickButton, 263, 3, 29, 26, artwork::Picture::previousArrow, Action::previousPreset),
    detail::control ("presetIncButton_", ControlKind::kickButton, 292, 3, 29, 26, artwork::Picture::nextArrow, Action::nextPreset),
    { "presetMenu_", ControlKind::presetMenu, 67, 3, 192, 26, false, artwork::Picture::background, Action::presetName,
      artwork::Picture::background },
    detail::control ("abButton_", ControlKind::toggleButton, 92, 35, 62, 23, artwork::Picture::abSelector, Action::activeChannel),
    detail::control ("abCopyButton_", ControlKind::kickButton, 163, 30, 75, 25, artwork::Picture::copyAToB, Action::copyChannel)
        .withSecondPicture (artwork::Picture::copyBToA),
    detail::control ("bypassButton_", ControlKind::footswitch, 222, 354, 90, 99, artwork::Picture::footswitch,
                     Action::parameter, ParameterIndex::onBypass),
    detail::control ("stereoSpreadButton_", ControlKind::toggleButton, 263, 62, 54, 22, artwork::Picture::stereoButton,
                     Action::parameter, ParameterIndex::stereo),
    detail::control ("syncButton_", ControlKind::toggleButton, 7, 62, 54, 22, artwork::Picture::syncButton,
                     Action::parameter, ParameterIndex::sync),
    detail::control ("typeKnob_", ControlKind::lever, 106, 137, 48, 80, artwork::Picture::typeLever,
                     Action::parameter, ParameterIndex::phaserType),
    detail::hotSpot ("type1ShortcutButton_", 160, 135, 65, 10, Action::setParameterTo, ParameterIndex::phaserType, 0.0f),
    detail::hotSpot ("type2ShortcutButton_", 160, 153, 71, 10, Action::setParameterTo, ParameterIndex::phaserType, 0.5f),
    detail::hotSpot ("type3ShortcutButton_", 160, 172, 73, 10, Action::setParameterTo, ParameterIndex::phaserType, 1.0f),
    detail::control ("rateKnob_", ControlKind::rateKnob, 14, 126, 73, 72, artwork::Picture::rateKnob,
                     Action::parameter, ParameterIndex::rate)
        .shownWhile (Visibility::whileSyncOff).doubleClickReturnsTo (twelveOClock).withValuePopup(),
    detail::control ("rateSyncKnob_", ControlKind::syncKnob, 14, 126, 73, 72, artwork::Picture::rateSyncKnob,
                     Action::parameter, ParameterIndex::rateSync)
        .shownWhile (Visibility::whileSyncOn).doubleClickReturnsTo (firstStep).withValuePopup(),
    detail::control ("depthKnob_", ControlKind::knob, 33, 228, 73, 72, artwork::Picture::depthKnob,
                     Action::parameter, ParameterIndex::depth)
        .doubleClickReturnsTo (twelveOClock),
    detail::control ("feedbackKnob_", ControlKind::knob, 134, 207, 56, 54, artwork::Picture::feedbackKnob,
                     Action::parameter, ParameterIndex::feedback)
        .doubleClickReturnsTo (twelveOClock),
    detail::control ("mixKnob_", ControlKind::knob, 219, 228, 73, 72, artwork::Picture::mixKnob, Action::parameter, ParameterIndex::mix)
        .doubleClickReturnsTo (twelveOClock),
    detail::control ("levelKnob_", ControlKind::knob, 237, 126, 73, 72, artwork::Picture::levelKnob,
                     Action::parameter, ParameterIndex::level)
        .doubleClickReturnsTo (twelveOClock),
    detail::hotSpot ("aboutShowButton_", 15, 383, 109, 58, Action::showAbout),
    detail::overlay ("aboutContainer_", ControlKind::splash, aboutPanelWidth, aboutPanelHeight, true, artwork::Picture::about),
    detail::overlay ("savePresetBrowser_", ControlKind::presetBrowser, windowWidth, windowHeight, true, artwork::Picture::browserPanel),
    detail::overlay ("overwritePresetComponent_", ControlKind::overwriteAlert, windowWidth, windowHeight, true, artwork::Picture::alertPanel),
    detail::overlay ("alert_", ControlKind::alert, windowWidth, windowHeight, true, artwork::Picture::alertPanel),
} };
// clang-format on

inline constexpr std::size_t numWindowChildren = windowChildren.size();

/** The row of a child by its component name; the table's size when there is none. */
constexpr std::size_t indexOf (std::string_view name)
{
    for (std::size_t i = 0; i < windowChildren.size(); ++i)
        if (windowChildren[i].name == name)
            return i;
    return windowChildren.size();
}

namespace detail
{
/** Not constexpr on purpose: reached in a constant expression it stops the compile. */
[[noreturn]] inline void unknownWindowChildName (std::string_view name)
{
    std::fprintf (stderr, "zr4172: the window has no child called \"%.*s\"\n", static_cast<int> (name.size()),
                  name.data());
    std::abort();
}
} // namespace detail

/** The row of a child by its component name. A name that is no child stops the program with
    a message; used in a constant expression (a constexpr reference, as every use with a fixed
    name should be), it does not compile. */
constexpr const Child& child (std::string_view name)
{
    const auto index = indexOf (name);
    if (index == windowChildren.size())
        detail::unknownWindowChildName (name);
    return windowChildren[index];
}

/** The control that shows a picture (in either of its states); null for the background and
    the overlay pictures. */
constexpr const Child* controlShowing (artwork::Picture picture)
{
    for (const auto& c : windowChildren)
        if (c.hasPicture && c.action != Action::overlay && (c.picture == picture || c.secondPicture == picture))
            return &c;
    return nullptr;
}

/** How far in from the sides of the field behind presetMenu_ the contact sheet prints a preset
    name, so that the text clears the field's bevel. The window's own drop-down prints it
    centred within its label's border. */
constexpr int presetTextInset = 4;

//==============================================================================
/** The children of the overlays that cover the window: places relative to the overlay. */
struct OverlayChild
{
    std::string_view name;
    int x, y, width, height;
};

/** OK and CANCEL side by side at the foot of the alert panel, where the message, overwrite and
    new-folder overlays all have them. */
namespace dialogButtons
{
inline constexpr OverlayChild ok { "OK", 16, 307, 132, 51 };
inline constexpr OverlayChild cancel { "CANCEL", 179, 307, 132, 51 };
} // namespace dialogButtons

/** The alert overlays (message, overwrite confirmation): OK and CANCEL (dialogButtons), or OK
    alone in the middle, the odd pixel to its left. The message label takes the middle of the
    overlay in proportions. */
namespace alertOverlay
{
inline constexpr OverlayChild okButtonAlone { "OK", (windowWidth - dialogButtons::ok.width + 1) / 2,
                                              dialogButtons::ok.y, dialogButtons::ok.width, dialogButtons::ok.height };
inline constexpr float titleX = 0.1f, titleY = 0.3f, titleWidth = 0.8f, titleHeight = 0.4f;
inline constexpr int iconY = 12;
} // namespace alertOverlay

/** The new-folder overlay: the prompt, the name box, and OK and CANCEL (dialogButtons). */
namespace newFolderOverlay
{
inline constexpr OverlayChild textEditor { "textEditor_", 23, 229, 280, 24 };
inline constexpr float titleX = 0.0f, titleY = 0.3f, titleWidth = 1.0f, titleHeight = 0.3f;
} // namespace newFolderOverlay

/** The save browser: the framework's file browser framed by the panel, with SAVE and CANCEL
    on the right and NEW FOLDER on the left. */
namespace browserOverlay
{
inline constexpr OverlayChild fileBrowser { "fileBrowser_", 12, 59, 300, 275 };
inline constexpr OverlayChild okButton { "OK", 179, 336, 132, 51 };
inline constexpr OverlayChild cancelButton { "CANCEL", 179, 386, 132, 51 };
inline constexpr OverlayChild newFolderButton { "New Folder", 16, 336, 132, 51 };
/** Why SAVE is greyed, under NEW FOLDER and beside CANCEL. */
inline constexpr OverlayChild statusText { "statusText_", 16, 390, 158, 48 };
} // namespace browserOverlay

/** The about panel's version text, to the right of the version caption in the picture. */
inline constexpr OverlayChild aboutVersionLabel { "versionLabel_", 150, 112, 100, 16 };

//==============================================================================
namespace detail
{
constexpr bool rowsAreConsistent()
{
    for (std::size_t i = 0; i < windowChildren.size(); ++i)
    {
        const auto& c = windowChildren[i];
        if (indexOf (c.name) != i)
            return false; // names are unique
        if (c.x < 0 || c.y < 0 || c.x + c.width > windowWidth || c.y + c.height > windowHeight + 1)
            return false;
        if (c.hasPicture && c.action != Action::overlay)
        {
            for (auto p : { c.picture, c.secondPicture })
            {
                const auto& info = artwork::getInfo (p);
                if (info.width != c.width || info.frameHeight() != c.height)
                    return false; // a control is one frame in size
            }
        }
        if (c.hasPicture && c.action == Action::overlay
            && (artwork::getInfo (c.picture).width != c.width || artwork::getInfo (c.picture).height != c.height))
            return false; // an overlay is its picture's size
        if ((c.action == Action::parameter || c.action == Action::setParameterTo)
            && (c.parameter < 0 || c.parameter >= numParameters))
            return false;
    }
    return true;
}
} // namespace detail

static_assert (detail::rowsAreConsistent(),
               "unique names, inside the window, one frame or picture in size, valid bindings");

} // namespace zr4172::layout
