// Strovia ZR4172 — the message overlay.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "presets/VarnokOverlay.h"

namespace zr4172
{

/** A message over the whole window with an icon (warningIcon or errorIcon) and either an OK
    button alone, centred (okAlone), or OK and CANCEL side by side (okAndCancel). Return
    clicks OK; Escape clicks CANCEL, or OK when it stands alone. Both buttons dismiss the
    overlay. The editor owns one for its messages; the overlays that take a name own one each
    for what they report (VarnokDialogOverlay), set to hand the modal state back to them.
    Message thread only. */
class VarnokAlertComponent : public VarnokOverlay
{
public:
    /** Which buttons the alert shows. */
    enum ButtonMode
    {
        okAlone = 1,
        okAndCancel = 2
    };

    explicit VarnokAlertComponent (const juce::String& name);

    void setMessage (const juce::String& text);
    juce::String getMessage() const;

    /** Shows the overlay, or only updates its icon and buttons when it is shown already.
        Modes other than okAlone and okAndCancel are ignored. */
    void showAlert (int buttonMode, AlertIcon icon);
    void hideAlert();

    /** Shows a message: how every message of the window and its overlays is shown. */
    void say (const juce::String& message, AlertIcon icon, ButtonMode mode = okAlone)
    {
        setMessage (message);
        showAlert (mode, icon);
    }

    int getButtonMode() const noexcept { return buttonMode; }
    AlertIcon getIcon() const noexcept { return iconIndex; }

    void paint (juce::Graphics& g) override;

protected:
    void escapeKeyPressed() override;

private:
    ScaledPicture iconImage;
    AlertIcon iconIndex = warningIcon;
    int buttonMode = okAlone;

    juce::Label titleText_ { "titleText_" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokAlertComponent)
};

} // namespace zr4172
