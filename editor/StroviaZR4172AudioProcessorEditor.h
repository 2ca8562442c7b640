// Strovia ZR4172 — the plug-in window.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork/ScaledPicture.h"
#include "platform/DesktopOpener.h"
#include "platform/Ticker.h"
#include "editor/WindowSettings.h"
#include "layout/WindowLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class StroviaZR4172AudioProcessor;

namespace zr4172
{
class VarnokAlertComponent;
class VarnokOverwriteComponent;
class VarnokPresetBrowser;
class VarnokPresetMenu;
class VarnokSplashScreen;
class Varnok2StateButton;
class Varnok2StateKickButton;
} // namespace zr4172

/** The plug-in window: the background picture with the film-strip controls, the preset
    drop-down and the overlays laid out by the window layout table (layout/WindowLayout.h),
    which it walks to build its children in construction and z-order.

    Gestures go straight to the processor as host-notified parameter changes. The other way
    is a poll: every 50 ms poll() reads the processor's three change flags (clearing each
    before acting on it, so a change arriving meanwhile is seen on the next tick) and sets the
    controls without notification, so nothing is sent back; a control repaints only when its
    value changes. After a program or preset change the preset name is re-read on three
    consecutive ticks. The editor never registers as a listener of the processor.

    Created by the processor's createEditor (in the plug-in binaries only) and deleted by the
    host; message thread only. */
class StroviaZR4172AudioProcessorEditor : public juce::AudioProcessorEditor,
                                          public juce::Button::Listener,
                                          public juce::Slider::Listener,
                                          public juce::Label::Listener
{
public:
    using WindowRows = std::array<zr4172::layout::Child, zr4172::layout::numWindowChildren>;

    explicit StroviaZR4172AudioProcessorEditor (StroviaZR4172AudioProcessor&);
    /** The window built from the rows in another order (the same rows): how the children are
        wired to each other does not depend on the order, only their stacking does. */
    StroviaZR4172AudioProcessorEditor (StroviaZR4172AudioProcessor&, const WindowRows& rows);
    ~StroviaZR4172AudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void parentHierarchyChanged() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void labelTextChanged (juce::Label*) override;

    /** One tick of the 50 ms poll; the constructor runs it once, so a new window starts from
        the processor's values. */
    void poll();
    /** Stops the ticks of the poll, for whoever runs poll() itself (the tests). */
    void stopPolling() { ticker.reset(); }

    /** The options menu of the file button: save, save as, the manual, the website, and the
        window sizes, the one shown ticked and the one the host asks for marked. */
    juce::PopupMenu createOptionsMenu() const;
    /** Acts on an item of the options menu; other ids (0: dismissed) do nothing. */
    void handleOptionsMenuResult (int itemId);

    /** "Varnok/User Manuals/StroviaZR4172 Manual.pdf" below the user's documents folder. */
    static juce::File getUserManualFile();
    /** The version text of the about panel: the version and the build's word size. */
    static juce::String getVersionText();

    /** How the window hands the manual or the website to the desktop (DesktopOpener): false
        when it could not, and onFailure when the desktop fails later. Tests replace it. */
    std::function<bool (const juce::String& target, std::function<void()> onFailure)> openOnDesktop;

    /** The host's (or the wrapper's) scale: followed unless the user picked a window size. */
    void setScaleFactor (float newScale) override;
    /** The window size shown, in percent of 325 × 454 window pixels. */
    int getWindowSizePercent() const noexcept;
    /** The size the host asks for, in percent (100 where it asks for nothing). */
    int getHostSizePercent() const noexcept;
    /** Shows the window at a size the user picked (one of WindowSettings::sizes; the host's
        own size picked means "follow the host") and keeps the choice for new windows. A host
        that has not made room for it within hostAnswerMs gets the window back as it was, and
        the choice is forgotten. */
    void chooseWindowSize (int percent);
    static constexpr int hostAnswerMs = 1000;

    /** A child of the layout table by its component name; null for any other name. */
    juce::Component* getChild (std::string_view name) const;

private:
    void tick();
    juce::Component* createChild (const zr4172::layout::Child& row);
    zr4172::VarnokPresetMenu* getOrMakePresetMenu();
    std::size_t indexOf (std::string_view name) const;
    void openOnDesktopOrSay (const juce::String& target, const juce::String& messageOnFailure);
    void refreshControls();
    /** The parameter a control is bound to, -1 for none. */
    int parameterOf (const juce::Component* control) const;
    void setParameterInOneGesture (int index, float value);
    void leaveKeyboardWithHost();
    void showOptionsMenu();
    void previousOrNextPreset (bool next);
    void presetFollowUp();
    void switchChannel();
    void showCopyPicture (int channel);
    void saveOverCurrentPreset();
    void openSaveBrowser();
    void applyWindowSize();
    /** True while the window's frame holds the whole scaled window (or it has none). */
    bool frameHoldsWindow() const;
    juce::Colour marginColour();

    StroviaZR4172AudioProcessor& processor;
    const WindowRows rows;
    juce::LookAndFeel_V3 lookAndFeel;
    zr4172::DesktopOpener desktopOpener;
    /** The 50 ms poll's clock (a Ticker, so that a window at rest wakes no thread for it). */
    std::unique_ptr<zr4172::Ticker> ticker;
    zr4172::ScaledPicture backgroundImage;
    zr4172::WindowSettings windowSettings;
    float hostScale = 1.0f;
    /** The scale the window is drawn at now. */
    float appliedScale = 1.0f;
    /** The user's window size in percent; 0 follows the host. */
    int chosenSize = 0;
    bool decodedAhead[2] {};
    /** What fills a host frame larger than the picture; worked out when first needed. */
    std::optional<juce::Colour> edgeColour;
    bool programRefreshPending = false;
    int programRefreshCount = 0;

    std::array<std::unique_ptr<juce::Component>, zr4172::layout::numWindowChildren> children;

    // The children the editor drives beyond their parameter, found once in the table.
    zr4172::Varnok2StateKickButton* fileButton_ = nullptr;
    zr4172::VarnokPresetMenu* presetMenu_ = nullptr;
    zr4172::Varnok2StateButton* abButton_ = nullptr;
    zr4172::Varnok2StateKickButton* abCopyButton_ = nullptr;
    zr4172::VarnokSplashScreen* aboutContainer_ = nullptr;
    zr4172::VarnokPresetBrowser* savePresetBrowser_ = nullptr;
    zr4172::VarnokOverwriteComponent* overwritePresetComponent_ = nullptr;
    zr4172::VarnokAlertComponent* alert_ = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StroviaZR4172AudioProcessorEditor)
};
