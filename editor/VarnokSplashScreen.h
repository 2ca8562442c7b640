// Strovia ZR4172 — the about panel.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zr4172
{

/** The about panel: the about picture over the whole window with the version text written
    into it. Created hidden; showSplash makes it visible and modal (without a modal loop, as a
    plug-in window needs), so the controls below receive no clicks; any click on it, or
    Escape, closes it. Message thread only. */
class VarnokSplashScreen : public juce::Component
{
public:
    explicit VarnokSplashScreen (const juce::String& name);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress& key) override;

    virtual void showSplash();
    virtual void hideSplash();

    void setVersionText (const juce::String& text);
    juce::String getVersionText() const { return versionLabel_->getText(); }

private:
    juce::Image picture;
    std::unique_ptr<juce::Label> versionLabel_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokSplashScreen)
};

} // namespace zr4172
