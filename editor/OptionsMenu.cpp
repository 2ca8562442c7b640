// Strovia ZR4172 — the file button's menu: saving the preset, the manual, the website and the
// window's size.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/OptionsMenu.h"

#include "editor/WindowSize.h"
#include "platform/HostKeyboard.h"
#include "presets/PresetMessages.h"
#include "presets/VarnokAlertComponent.h"
#include "presets/VarnokOverwriteComponent.h"
#include "presets/VarnokPresetBrowser.h"
#include "processor/PluginIdentity.h"
#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"
#include "processor/SystemInstall.h"

namespace zr4172
{

OptionsMenu::OptionsMenu (StroviaZR4172AudioProcessor& owner, WindowSize& sizeOfWindow, Overlays overlaysToShow)
    : processor (owner), size (sizeOfWindow), overlays (overlaysToShow)
{
    openOnDesktop = [this] (const juce::String& target, std::function<void()> onFailure)
    { return desktopOpener.open (target, std::move (onFailure)); };
}

juce::PopupMenu OptionsMenu::create() const
{
    juce::PopupMenu sizes;
    for (const auto percent : WindowSettings::sizes)
    {
        auto text = juce::String (percent) + " %";
        if (percent == size.hostPercent())
            text << (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone ? " (desktop)" : " (host)");
        sizes.addItem (windowSize + percent, text, true, percent == size.shownPercent());
    }

    juce::PopupMenu menu;
    menu.addItem (savePreset, "Save Preset");
    menu.addItem (savePresetAs, "Save Preset As...");
    menu.addSeparator();
    menu.addItem (userManual, "User Manual");
    menu.addSeparator();
    menu.addItem (website, "Varnok Website");
    menu.addSeparator();
    menu.addSubMenu ("Window Size", sizes);
    return menu;
}

void OptionsMenu::show (juce::Component& window, juce::Component& button)
{
    // The framework closes a menu at once while none of the process's windows has the
    // keyboard, which a plug-in window in a host does not have until it takes it. An
    // overlay the item opens keeps it until it closes.
    hostKeyboard::take (window);
    create().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&button),
                            [this, safeWindow = juce::Component::SafePointer<juce::Component> (&window)] (int itemId)
                            {
                                // The window owns this menu: while it is there, so is this.
                                if (safeWindow == nullptr)
                                    return;
                                handle (itemId);
                                if (safeWindow != nullptr)
                                    hostKeyboard::giveBack (*safeWindow);
                            });
}

void OptionsMenu::handle (int itemId)
{
    switch (itemId)
    {
        case savePreset: saveOverCurrentPreset(); break;
        case savePresetAs: openSaveBrowser(); break;
        case userManual:
        {
            const auto manual = systemInstall::manualToOpen (getUserManualFile());
            if (manual.existsAsFile())
                openOnDesktopOrSay (manual.getFullPathName(), messages::manualNotOpened (manual.getFullPathName()));
            else
                overlays.alert.say (messages::manualMissing (manual.getFullPathName()), VarnokOverlay::errorIcon);
            break;
        }
        case website: openOnDesktopOrSay (identity::makerWebsite, messages::websiteNotOpened()); break;
        default:
            if (itemId > windowSize)
                size.choose (itemId - windowSize);
            break;
    }
}

void OptionsMenu::openOnDesktopOrSay (const juce::String& target, const juce::String& messageOnFailure)
{
    // A failure may be heard after the window (and this menu with it) has gone.
    const auto say = [alert = juce::Component::SafePointer<VarnokAlertComponent> (&overlays.alert), messageOnFailure]
    {
        if (alert != nullptr)
            alert->say (messageOnFailure, VarnokOverlay::errorIcon);
    };

    if (! openOnDesktop || ! openOnDesktop (target, say))
        say();
}

void OptionsMenu::saveOverCurrentPreset()
{
    const auto folder = getPresetFolder();
    const auto path = processor.getCurrentPresetPath();
    const auto file = resolvePresetPath (path, folder);

    // Only a preset file of the tree is offered for overwriting; a path from a project that
    // leads elsewhere, or to another kind of file, gets the save browser instead.
    if (path.isNotEmpty() && file.existsAsFile() && file.hasFileExtension (presetFileExtension)
        && liesInside (file, folder))
    {
        overlays.overwrite.setFileToOverwrite (file.getFullPathName());
        overlays.overwrite.say (messages::overwritePreset (pathBelow (file, folder)), VarnokOverlay::warningIcon,
                                VarnokAlertComponent::okAndCancel);
        return;
    }

    // The preset has no file yet: the browser opens where it would lie, with its name.
    ensurePresetFolderExists();
    if (path.isEmpty())
        overlays.saveBrowser.showBrowser();
    else
        overlays.saveBrowser.showForPreset (file);
}

void OptionsMenu::openSaveBrowser()
{
    ensurePresetFolderExists();
    overlays.saveBrowser.showBrowser();
}

juce::File OptionsMenu::getUserManualFile()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile (identity::makerFolder)
        .getChildFile ("User Manuals")
        .getChildFile (identity::manualFileName);
}

} // namespace zr4172
