// Strovia ZR4172 — the preset save browser.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "presets/VarnokFileBrowser.h"
#include "presets/VarnokOverwriteComponent.h"

class StroviaZR4172AudioProcessor;

namespace zr4172
{

class VarnokPresetMenu;

/** The dialog of "Save Preset As...": the user picks a folder inside the preset folder tree
    and types a name; ".szrp" is appended unless the name ends in it exactly, an existing
    preset is only written over after confirmation (which closes the browser with it once the
    write succeeded), the file is written through the preset menu, the new path is recorded
    in the processor, and the browser closes.

    Every showing starts in an existing folder of the tree: the preset folder the first time,
    then the folder the user was last in while it still exists there, or (showForPreset) the
    folder of a preset with its name in the name box. SAVE and NEW FOLDER are usable only
    while the folder shown lies in the tree (resolved, links followed) and can be written to,
    SAVE only with a usable name that does not name a folder; the buttons are judged again at
    once when the folder or the name changes, and a line under NEW FOLDER says why SAVE is
    greyed. A name with nothing usable left and a failed write are reported and leave the
    browser open. Owned by the editor (savePresetBrowser_). Message thread only. */
class VarnokPresetBrowser : public VarnokFileBrowser
{
public:
    VarnokPresetBrowser (const juce::String& name, const juce::File& initialFolder, const juce::String& filePattern,
                         StroviaZR4172AudioProcessor* processor, VarnokPresetMenu* presetMenu);
    ~VarnokPresetBrowser() override;

    /** Shows the browser on the folder the user was last in (see above), name box empty. */
    void showBrowser() override;
    /** Shows the browser on the folder of a preset file with its name in the name box, as
        "Save Preset" does for a preset that has no file yet. */
    void showForPreset (const juce::File& presetFile);

    /** Saves under the typed name in the folder shown (the SAVE button's action). */
    void savePreset();

    /** Why SAVE may not be used for the folder shown and the name typed; empty when it may,
        and when no name is typed. */
    juce::String whySaveIsRefused() const;

protected:
    void okClicked() override;
    void updateButtons() override;

private:
    VarnokPresetMenu* presetMenu;
    StroviaZR4172AudioProcessor* processor;
    const juce::File presetFolder;
    bool shownBefore = false;
    juce::Label statusText_ { "statusText_" };
    std::unique_ptr<VarnokOverwriteComponent> overwriteComponent_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokPresetBrowser)
};

} // namespace zr4172
