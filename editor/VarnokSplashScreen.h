// Strovia ZR4172 — the about panel.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "presets/VarnokOverlay.h"

namespace zr4172
{

/** The about panel: the about picture over the whole window with the version text written
    into it. Created hidden; showSplash makes it visible and modal as every overlay (taking
    the host's keyboard while shown), so the controls below receive no clicks; any click on
    it, or Escape, closes it. Return is left to the window. Message thread only. */
class VarnokSplashScreen : public VarnokOverlay
{
public:
    explicit VarnokSplashScreen (const juce::String& name);

    void mouseDown (const juce::MouseEvent&) override;

    virtual void showSplash();
    virtual void hideSplash();

    void setVersionText (const juce::String& text);
    juce::String getVersionText() const { return versionLabel_->getText(); }

protected:
    void escapeKeyPressed() override;

private:
    std::unique_ptr<juce::Label> versionLabel_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokSplashScreen)
};

} // namespace zr4172
