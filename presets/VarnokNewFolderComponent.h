// Strovia ZR4172 — the overlay that names and creates a new folder.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "presets/VarnokDialogOverlay.h"

namespace zr4172
{

/** Asks for a name and creates a folder of that name in the folder a file browser shows,
    which then enters it. OK stays greyed and disabled while the name box is empty (checked
    on every edit and every 200 ms while shown); Return in the name box acts as OK, Escape
    as CANCEL. The name is made legal first (PresetPaths' legalEntryName). A name with
    nothing usable left, an existing file or folder of that name, a place outside the
    writable tree (when one is set) and a failed creation are reported with the overlay's
    own alert, which hands the modal state back when dismissed; the name box keeps its text.
    Owned by the save browser. Message thread only. */
class VarnokNewFolderComponent : public VarnokDialogOverlay
{
public:
    VarnokNewFolderComponent (const juce::String& name, juce::FileBrowserComponent* browser,
                              const juce::String& prompt);

    /** Folders are created only inside this tree; juce::File() allows any place. */
    void setWritableTree (const juce::File& root) { writableTree = root; }

    void showNewFolder();
    void hideNewFolder();

protected:
    void okClicked() override;
    void updateButtons() override;

private:
    juce::TextEditor* getNameBox() override { return &textEditor_; }

    juce::Label titleText_ { "titleText_" };
    juce::TextEditor textEditor_ { "textEditor_" };
    juce::FileBrowserComponent* browser;
    juce::File writableTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokNewFolderComponent)
};

} // namespace zr4172
