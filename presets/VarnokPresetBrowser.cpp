// Strovia ZR4172 — the preset save browser.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presets/VarnokPresetBrowser.h"

#include "presets/PresetMessages.h"
#include "presets/PresetPaths.h"
#include "presets/VarnokPresetMenu.h"
#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"

namespace zr4172
{

namespace
{
/** Exactly this extension: a name ending in it in other letters gets it appended. */
juce::String withPresetExtension (const juce::String& name)
{
    // For example "Bass Motion" becomes "Bass Motion.szrp", and a name already ending in ".szrp"
    // is returned unchanged.
    return name.endsWith (presetFileExtension) ? name : name + presetFileExtension;
}
} // namespace

// The preset folder is looked up once here, and every later check in this browser is judged
// against that folder. The overwrite overlay gets the same processor and menu so that it can do
// the write itself once the user confirms.
VarnokPresetBrowser::VarnokPresetBrowser (const juce::String& name, const juce::File& initialFolder,
                                          const juce::String& pattern, StroviaZR4172AudioProcessor* processorToUse,
                                          VarnokPresetMenu* presetMenuToUse)
    : VarnokFileBrowser (name, initialFolder, pattern, saveMode, saveAsTitle, savePicture),
      presetMenu (presetMenuToUse), processor (processorToUse), presetFolder (getPresetFolder()),
      overwriteComponent_ (
          std::make_unique<VarnokOverwriteComponent> ("overwriteComponent_", processorToUse, presetMenuToUse))
{
    namespace b = layout::browserOverlay;
    statusText_.setJustificationType (juce::Justification::topLeft);
    statusText_.setColour (juce::Label::textColourId, textColour());
    statusText_.setFont (juce::Font (13.0f));
    statusText_.setMinimumHorizontalScale (1.0f);
    place (statusText_, b::statusText);
    // Beneath every overlay the browser opens over itself (the new-folder one is made first).
    addAndMakeVisible (statusText_, 0);

    // The overlay covers the whole browser. savePreset sizes it again before each use, in case the
    // browser was resized since.
    overwriteComponent_->setBounds (getLocalBounds());
    overwriteComponent_->setReturnsModalToParent (true);
    // Once the overlay has written the file, the browser closes, just as it does after a fresh
    // save at the end of savePreset.
    overwriteComponent_->onOverwritten = [this] { hideBrowser(); };
    // It stays hidden until savePreset calls showAlert on it.
    addChildComponent (*overwriteComponent_);
    addAlert();
    setNewFolderTree (presetFolder);
}

VarnokPresetBrowser::~VarnokPresetBrowser() = default;

void VarnokPresetBrowser::okClicked()
{
    // Every refusal in savePreset returns without hiding the browser, so the user can correct the
    // name or the folder.
    savePreset();
}

void VarnokPresetBrowser::showBrowser()
{
    // The folder the user was last in while it still exists inside the tree; the preset
    // folder the first time and otherwise.
    auto folder = currentFolder();
    // For example, if the folder the user was last in has been deleted or moved out of the tree,
    // the browser opens on the preset folder instead.
    if (! shownBefore || ! folder.isDirectory() || ! isFolderInTree (folder, presetFolder))
        folder = presetFolder;
    // This is set after the test, so the very first showing always uses the preset folder.
    shownBefore = true;
    showBrowserIn (folder, {});
}

void VarnokPresetBrowser::showForPreset (const juce::File& presetFile)
{
    auto folder = presetFile.getParentDirectory();
    if (! folder.isDirectory() || ! isFolderInTree (folder, presetFolder))
        folder = presetFolder;
    // This marks the browser as shown, so a later showBrowser keeps whichever folder the user ends
    // up in.
    shownBefore = true;
    showBrowserIn (folder, presetFile.getFileNameWithoutExtension());
}

juce::String VarnokPresetBrowser::whySaveIsRefused() const
{
    const auto folder = currentFolder();
    // The tree test comes first, so a folder outside the tree is reported as outside even when it
    // can be written to.
    if (! isFolderInTree (folder, presetFolder))
        return messages::presetOutsidePresetFolder;
    if (! folder.isDirectory() || ! folder.hasWriteAccess())
        return messages::folderNotWritable;

    const auto typed = getTypedName();
    // A blank name is not treated as a refusal, so the status line stays empty; updateButtons
    // keeps SAVE greyed for it with its own check.
    if (typed.trim().isEmpty())
        return {};
    const auto name = legalEntryName (typed);
    if (name.isEmpty())
        return messages::presetNameRefused;
    // Both spellings are checked because the file would be written as name plus extension. For
    // example, typing "Tempo" where a folder "Tempo" or "Tempo.szrp" exists is refused.
    if (folder.getChildFile (name).isDirectory() || folder.getChildFile (withPresetExtension (name)).isDirectory())
        return messages::presetNameIsFolder;
    return {};
}

void VarnokPresetBrowser::updateButtons()
{
    const auto folder = currentFolder();
    const bool writableFolder =
        isFolderInTree (folder, presetFolder) && folder.isDirectory() && folder.hasWriteAccess();
    const auto refusal = whySaveIsRefused();

    setUsable (*newFolderButton_, writableFolder);
    // SAVE needs both conditions, because whySaveIsRefused also returns empty when no name is
    // typed.
    setUsable (getOkButton(), refusal.isEmpty() && legalEntryName (getTypedName()).isNotEmpty());
    statusText_.setText (refusal, juce::dontSendNotification);
}

void VarnokPresetBrowser::savePreset()
{
    // Without a menu or a processor, saving does nothing and reports nothing.
    if (presetMenu == nullptr || processor == nullptr)
        return;

    const auto name = legalEntryName (getTypedName());
    if (name.isEmpty())
        return report (messages::presetNameRefused, warningIcon);

    const auto selected = currentFolder().getChildFile (withPresetExtension (name));
    // This test is made on the full target file, not only on the folder shown.
    if (! liesInside (selected, presetFolder))
        return report (messages::presetOutsidePresetFolder, errorIcon);

    // An existing preset is not written here: the overlay asks for confirmation and does the
    // write. The browser stays open until onOverwritten runs.
    if (selected.existsAsFile())
    {
        overwriteComponent_->setBounds (getLocalBounds());
        overwriteComponent_->setFileToOverwrite (selected.getFullPathName());
        // The message names the file by its path below the preset folder.
        overwriteComponent_->setMessage (messages::overwritePreset (pathBelow (selected, presetFolder)));
        overwriteComponent_->showAlert (VarnokAlertComponent::okAndCancel, warningIcon);
        return;
    }

    // savePresetFile checks the tree and folder names again. Its failure message is shown and the
    // browser stays open.
    const auto result = presetMenu->savePresetFile (processor, selected.getFullPathName());
    if (result.failed())
        return report (result.getErrorMessage(), errorIcon);

    // On success the menu's current path has been set to the new file, relative to the root, and
    // the processor records that path.
    processor->setCurrentPresetPath (presetMenu->getCurrentPath());
    // The listing is refreshed so that the new file appears the next time the browser is shown.
    if (fileBrowser_ != nullptr)
        fileBrowser_->refresh();
    hideBrowser();
}

} // namespace zr4172
