// Strovia ZR4172 — the file button's menu: saving the preset, the manual, the website and the
// window's size.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DesktopOpener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class StroviaZR4172AudioProcessor;

namespace zr4172
{
class VarnokAlertComponent;
class VarnokOverwriteComponent;
class VarnokPresetBrowser;
class WindowSize;

/** The options menu of the plug-in window's file button and what its items do: "Save
    Preset" (over the preset's own file, after asking, or in the save browser where it has
    none), "Save Preset As...", the manual and the website handed to the desktop (the user is
    told when the desktop cannot open them, then or later), and the window sizes, the one
    shown ticked and the one the host asks for marked. Message thread only; owned by the
    window, whose overlays it shows. */
class OptionsMenu
{
public:
    enum Item
    {
        savePreset = 1,
        savePresetAs,
        userManual,
        website,
        /** Plus the size in percent. */
        windowSize = 1000
    };

    /** The window's overlays that the items show. */
    struct Overlays
    {
        VarnokPresetBrowser& saveBrowser;
        VarnokOverwriteComponent& overwrite;
        VarnokAlertComponent& alert;
    };

    OptionsMenu (StroviaZR4172AudioProcessor& processor, WindowSize& size, Overlays overlays);

    juce::PopupMenu create() const;
    /** Shows the menu below the button, without a modal loop; the chosen item is handled
        unless the window has gone meanwhile. */
    void show (juce::Component& window, juce::Component& button);
    /** Acts on an item; other ids (0: dismissed) do nothing. */
    void handle (int itemId);

    /** "Varnok/User Manuals/StroviaZR4172 Manual.pdf" below the user's documents folder (the
        identity's makerFolder and manualFileName). */
    static juce::File getUserManualFile();

    /** How the manual or the website reaches the desktop (DesktopOpener): false when it could
        not, and onFailure when the desktop fails later. Tests replace it. */
    std::function<bool (const juce::String& target, std::function<void()> onFailure)> openOnDesktop;

private:
    void openOnDesktopOrSay (const juce::String& target, const juce::String& messageOnFailure);
    void saveOverCurrentPreset();
    void openSaveBrowser();

    StroviaZR4172AudioProcessor& processor;
    WindowSize& size;
    const Overlays overlays;
    DesktopOpener desktopOpener;

    JUCE_DECLARE_NON_COPYABLE (OptionsMenu)
};

} // namespace zr4172
