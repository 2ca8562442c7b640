// Strovia ZR4172 — the plug-in window.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "artwork/ScaledPicture.h"
#include "editor/FrameMargins.h"
#include "editor/OptionsMenu.h"
#include "editor/WindowSize.h"
#include "layout/WindowLayout.h"
#include "platform/Ticker.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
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
class StroviaZR4172AudioProcessorEditor
    : public juce::AudioProcessorEditor
    , public juce::Button::Listener
    , public juce::Slider::Listener
    , public juce::Label::Listener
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

    /** The file button's menu (OptionsMenu). */
    zr4172::OptionsMenu& getOptionsMenu() noexcept { return *optionsMenu; }
    /** The version text of the about panel: the version and the build's word size. */
    static juce::String getVersionText();

    /** The host's (or the wrapper's) scale: followed unless the user picked a window size. */
    void setScaleFactor (float newScale) override;
    /** The size the window is shown at (WindowSize). */
    zr4172::WindowSize& getWindowSize() noexcept { return *windowSize; }

    /** A child of the layout table by its component name; null for any other name. */
    juce::Component* getChild (std::string_view name) const;

private:
    void tick();
    juce::Component* createChild (const zr4172::layout::Child& row);
    zr4172::VarnokPresetMenu* getOrMakePresetMenu();
    std::size_t indexOf (std::string_view name) const;
    void refreshControls();
    /** The parameter a control is bound to, -1 for none. */
    int parameterOf (const juce::Component* control) const;
    void setParameterInOneGesture (int index, float value);
    void leaveKeyboardWithHost();
    void previousOrNextPreset (bool next);
    void presetFollowUp();
    void switchChannel();
    void showCopyPicture (int channel);

    StroviaZR4172AudioProcessor& processor;
    const WindowRows rows;
    juce::LookAndFeel_V3 lookAndFeel;
    /** The 50 ms poll's clock (a Ticker, so that a window at rest wakes no thread for it). */
    std::unique_ptr<zr4172::Ticker> ticker;
    zr4172::ScaledPicture backgroundImage;
    /** Made once the children are: the first follows the picture's size, the second shows
        the overlays. */
    std::unique_ptr<zr4172::WindowSize> windowSize;
    std::unique_ptr<zr4172::OptionsMenu> optionsMenu;
    bool decodedAhead[2] {};
    zr4172::FrameMargins frameMargins;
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
