// Strovia ZR4172 — the skinned file browser and the preset save browser.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presets/VarnokNewFolderComponent.h"

class StroviaZR4172AudioProcessor;

namespace zr4172
{

class VarnokPresetMenu;

/** The end of text that fits width in font, led by an ellipsis when its beginning is dropped. */
juce::String endThatFits (const juce::String& text, const juce::Font& font, float width);

/** The framework's file browser framed by a skinned panel over the whole window, with an
    OK button of a given picture, CANCEL, and in save mode NEW FOLDER, which opens the
    new-folder overlay on the folder shown. Shown modally with showBrowser; while shown, a
    200 ms timer and every edit of the name grey OK out (half opacity, disabled) whenever
    the browser holds no valid choice. A double click on a file, or Return in the name box, clicks OK; Escape clicks
    CANCEL. The browser is drawn light on dark whatever the window's look and feel; its folder
    line shows the end of the path (the folder the user is in) when the whole does not fit.
    Reopened with showBrowser, it shows the folder it showed when last dismissed, with an
    empty name box. Message thread only. */
class VarnokFileBrowser : public VarnokOverlay,
                          public juce::Button::Listener,
                          public juce::TextEditor::Listener,
                          public juce::FileBrowserListener,
                          private juce::Timer
{
public:
    /** The only browser mode in use: save a file under a typed name. */
    static constexpr int saveMode = 5;

    /** Builds nothing for a mode other than saveMode. */
    VarnokFileBrowser (const juce::String& name, const juce::File& initialFile, const juce::String& filePattern,
                       int browserMode, int titleImageIndex, int okImageIndex);
    ~VarnokFileBrowser() override;

    virtual void showBrowser();
    /** Shows the browser on a folder (when it exists) with a name in the name box. */
    void showBrowserIn (const juce::File& folder, const juce::String& name);
    void hideBrowser();

    /** The framework browser inside the frame; null when the mode built nothing. */
    juce::FileBrowserComponent* getFileBrowser() const noexcept { return fileBrowser_.get(); }
    /** The text typed into the browser's name box. */
    juce::String getTypedName() const;

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override;
    void browserRootChanged (const juce::File&) override;

protected:
    virtual void okClicked();
    virtual void cancelClicked();
    virtual void newFolderClicked();
    /** Sets which buttons may be used; called every 200 ms while shown and on showing. */
    virtual void updateButtons();

    juce::TextEditor* findNameBox() const;
    juce::TextEditor* getNameBox() override { return findNameBox(); }

    const juce::String filePattern;
    const juce::File initialFile;
    const int browserMode;
    const int titleImageIndex;
    const int okImageIndex;

    juce::Image backgroundImage;
    juce::Image titleImage;
    std::unique_ptr<juce::LookAndFeel> browserLook;
    std::unique_ptr<Varnok2StateKickButton> okButton_;
    std::unique_ptr<Varnok2StateKickButton> cancelButton_;
    std::unique_ptr<Varnok2StateKickButton> newFolderButton_;
    std::unique_ptr<juce::WildcardFileFilter> fileFilter_;
    std::unique_ptr<juce::FileBrowserComponent> fileBrowser_;
    std::unique_ptr<VarnokNewFolderComponent> newFolderComponent_;

private:
    void buildBrowser (int browserFlags);
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokFileBrowser)
};

/** The save browser's overwrite confirmation: after a confirmed and successful write it
    also closes the browser it lies in; CANCEL, or a failure once acknowledged, leaves the
    browser open. */
class VarnokOverwriteComponent2 : public VarnokOverwriteComponent
{
public:
    using VarnokOverwriteComponent::VarnokOverwriteComponent;

protected:
    void okClicked() override;
};

/** The dialog of "Save Preset As...": the user picks a folder inside the preset folder tree
    and types a name; ".szrp" is appended unless the name ends in it exactly, an existing
    preset is only written over after confirmation, the file is written through the preset
    menu, the new path is recorded in the processor, and the browser closes.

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
    void cancelClicked() override;
    void updateButtons() override;

private:
    void report (const juce::String& message, int icon);

    VarnokPresetMenu* presetMenu;
    StroviaZR4172AudioProcessor* processor;
    const juce::File presetFolder;
    bool shownBefore = false;
    juce::Label statusText_ { "statusText_" };
    std::unique_ptr<VarnokOverwriteComponent2> overwriteComponent_;
    std::unique_ptr<VarnokAlertComponent> alertComponent_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokPresetBrowser)
};

} // namespace zr4172
