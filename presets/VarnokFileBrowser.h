// Strovia ZR4172 — the skinned file browser.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "presets/VarnokDialogOverlay.h"
#include "presets/VarnokNewFolderComponent.h"

namespace zr4172
{

/** The end of text that fits width in font, led by an ellipsis when its beginning is dropped. */
juce::String endThatFits (const juce::String& text, const juce::Font& font, float width);

/** The framework's file browser framed by a skinned panel over the whole window, with an
    OK button of a given picture, CANCEL, and in save mode NEW FOLDER, which opens the
    new-folder overlay on the folder shown. Shown modally with showBrowser; while shown, a
    200 ms timer and every edit of the name grey OK out (half opacity, disabled) whenever
    the browser holds no valid choice. A double click on a file, or Return in the name box,
    clicks OK; Escape clicks CANCEL. The browser is drawn light on dark whatever the window's
    look and feel; its folder line shows the end of the path (the folder the user is in)
    when the whole does not fit. Reopened with showBrowser, it shows the folder it showed
    when last dismissed, with an empty name box. The framework's browser and the new-folder
    overlay exist only while the browser is shown: their text boxes, caret and folder
    watching would otherwise keep timers and a thread running in a window at rest.
    Message thread only. */
class VarnokFileBrowser
    : public VarnokDialogOverlay
    , public juce::FileBrowserListener
{
public:
    /** The only browser mode in use: save a file under a typed name. */
    static constexpr int saveMode = 5;
    /** The title picture of "Save Preset As..."; any other index shows no title. */
    static constexpr int saveAsTitle = 1;

    /** Builds nothing for a mode other than saveMode. */
    VarnokFileBrowser (const juce::String& name, const juce::File& initialFile, const juce::String& filePattern,
                       int browserMode, int titleImageIndex, int okImageIndex);
    ~VarnokFileBrowser() override;

    virtual void showBrowser();
    /** Shows the browser on a folder (when it exists) with a name in the name box. */
    void showBrowserIn (const juce::File& folder, const juce::String& name);
    void hideBrowser();

    /** The framework browser inside the frame; null while the browser is not shown (and
        shortly after it was dismissed) and when the mode built nothing. */
    juce::FileBrowserComponent* getFileBrowser() const noexcept { return fileBrowser_.get(); }
    /** The text typed into the browser's name box. */
    juce::String getTypedName() const;

    void paint (juce::Graphics& g) override;
    /** The framework's browser answers Return in its name box itself, as a double click on
        the file named, which reaches fileDoubleClicked. */
    void textEditorReturnKeyPressed (juce::TextEditor&) override {}
    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override;
    void browserRootChanged (const juce::File&) override;

protected:
    virtual void newFolderClicked();
    /** OK may be used while the browser holds a valid choice. */
    void updateButtons() override;

    juce::TextEditor* findNameBox() const;
    juce::TextEditor* getNameBox() override { return findNameBox(); }
    /** The folder shown, or while the browser is not shown, the one it shows next. */
    juce::File currentFolder() const;
    /** Folders made with NEW FOLDER are made only inside this tree. */
    void setNewFolderTree (const juce::File& root);

    const juce::String filePattern;
    const juce::File initialFile;
    const int browserMode;
    const int titleImageIndex;
    const int okImageIndex;

    ScaledPicture titleImage;
    std::unique_ptr<juce::LookAndFeel> browserLook;
    std::unique_ptr<Varnok2StateKickButton> newFolderButton_;
    std::unique_ptr<juce::WildcardFileFilter> fileFilter_;
    std::unique_ptr<juce::FileBrowserComponent> fileBrowser_;
    std::unique_ptr<VarnokNewFolderComponent> newFolderComponent_;

private:
    void buildFrame();
    void buildContents();
    void releaseContents();
    void visibilityChanged() override;

    juce::File shownFolder;
    juce::File newFolderTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnokFileBrowser)
};

} // namespace zr4172
