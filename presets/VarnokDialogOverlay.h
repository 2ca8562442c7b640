// Strovia ZR4172 — the overlays that ask for a name, and report what they could not do with it.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "presets/VarnokAlertComponent.h"

#include <memory>

namespace zr4172
{

/** An overlay that takes a name (the save browser, the new-folder overlay) and says in an
    alert of its own why it refused it or failed with it; the overlay stays open beneath,
    with the name as typed, and gets the modal state back when the alert is dismissed.
    Message thread only. */
class VarnokDialogOverlay : public VarnokOverlay
{
public:
    using VarnokOverlay::VarnokOverlay;

protected:
    /** Adds the alert ("alertComponent_"), hidden; last, so that it lies over every other
        child of the overlay. */
    void addAlert();
    /** Says a message in the overlay's own alert, OK alone. */
    void report (const juce::String& message, AlertIcon icon);

private:
    std::unique_ptr<VarnokAlertComponent> alertComponent_;
};

} // namespace zr4172
