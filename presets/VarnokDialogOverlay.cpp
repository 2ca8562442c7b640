// Strovia ZR4172 — the overlays that ask for a name, and report what they could not do with it.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presets/VarnokDialogOverlay.h"

namespace zr4172
{

void VarnokDialogOverlay::addAlert()
{
    alertComponent_ = std::make_unique<VarnokAlertComponent> ("alertComponent_");
    alertComponent_->setBounds (getLocalBounds());
    alertComponent_->setReturnsModalToParent (true);
    addChildComponent (*alertComponent_);
}

void VarnokDialogOverlay::report (const juce::String& message, AlertIcon icon)
{
    jassert (alertComponent_ != nullptr); // addAlert() first
    if (alertComponent_ != nullptr)
        alertComponent_->say (message, icon);
}

} // namespace zr4172
