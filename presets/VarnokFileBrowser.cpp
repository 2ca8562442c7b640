// Strovia ZR4172 — the skinned file browser and the preset save browser.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/VarnokFileBrowser.h"

#include "artwork/Artwork.h"
#include "presets/PresetMessages.h"
#include "presets/PresetPaths.h"
#include "presets/VarnokPresetMenu.h"
#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"

namespace zr4172
{

namespace
{
    constexpr int saveAsTitle = 1;

    /** The browser inside the panel's dark well: the panel's greys, light text, the
        selection in a dark brass. */
    std::unique_ptr<juce::LookAndFeel> makeBrowserLook()
    {
        const juce::LookAndFeel_V4::ColourScheme scheme {
            juce::Colour (0xff1b1c20), // window background
            juce::Colour (0xff141518), // widget background
            juce::Colour (0xff24262b), // menu background
            juce::Colour (0xff4a4c53), // outline
            juce::Colour (0xffd3d3d3), // default text
            juce::Colour (0xff34363c), // default fill
            juce::Colour (0xffffffff), // highlighted text
            juce::Colour (0xff7a5c2a), // highlighted fill
            juce::Colour (0xffd3d3d3)  // menu text
        };
        return std::make_unique<juce::LookAndFeel_V4> (scheme);
    }
} // namespace

VarnokFileBrowser::VarnokFileBrowser (const juce::String& name, const juce::File& initialFileToShow,
                                      const juce::String& pattern, int mode, int titleIndex, int okIndex)
    : VarnokOverlay (name),
      filePattern (pattern.trim().isEmpty() ? juce::String ("*") : pattern),
      initialFile (initialFileToShow),
      browserMode (mode),
      titleImageIndex (titleIndex),
      okImageIndex (okIndex)
{
    if (browserMode == saveMode)
        buildBrowser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                      | juce::FileBrowserComponent::warnAboutOverwriting);
}

VarnokFileBrowser::~VarnokFileBrowser()
{
    if (auto* box = findNameBox())
        box->removeListener (this);
}

void VarnokFileBrowser::buildBrowser (int browserFlags)
{
    namespace b = layout::browserOverlay;

    fileFilter_ = std::make_unique<juce::WildcardFileFilter> (
        (browserFlags & juce::FileBrowserComponent::canSelectFiles) != 0 ? filePattern : juce::String(),
        (browserFlags & juce::FileBrowserComponent::canSelectDirectories) != 0 ? juce::String ("*") : juce::String(),
        juce::String());

    backgroundImage = artwork::getImage (artwork::Picture::browserPanel);
    if (backgroundImage.isValid())
        setSize (backgroundImage.getWidth(), backgroundImage.getHeight());
    if (titleImageIndex == saveAsTitle)
        titleImage = artwork::getImage (artwork::Picture::titleSaveAs);

    browserLook = makeBrowserLook();
    fileBrowser_ = std::make_unique<juce::FileBrowserComponent> (browserFlags, initialFile, fileFilter_.get(), nullptr);
    fileBrowser_->setLookAndFeel (browserLook.get());
    fileBrowser_->setColour (juce::Label::textColourId, juce::Colour (211, 211, 211));
    place (*fileBrowser_, b::fileBrowser);
    addAndMakeVisible (*fileBrowser_);
    fileBrowser_->addListener (this);
    if (auto* box = findNameBox())
        box->addListener (this);

    okButton_ = makeButton ("OK", okImageIndex);
    cancelButton_ = makeButton ("CANCEL", cancelPicture);
    place (*okButton_, b::okButton);
    place (*cancelButton_, b::cancelButton);
    for (auto* button : { okButton_.get(), cancelButton_.get() })
    {
        addAndMakeVisible (button);
        button->addListener (this);
    }
    setKeyButtons (okButton_.get(), cancelButton_.get());

    if (browserMode == saveMode)
    {
        newFolderButton_ = makeButton ("New Folder", newFolderPicture);
        place (*newFolderButton_, b::newFolderButton);
        addAndMakeVisible (*newFolderButton_);
        newFolderButton_->addListener (this);

        newFolderComponent_ = std::make_unique<VarnokNewFolderComponent> ("newFolderComponent_", fileBrowser_.get(),
                                                                          messages::newFolderPrompt);
        newFolderComponent_->setReturnsModalToParent (true);
        addChildComponent (*newFolderComponent_);
    }
}

juce::TextEditor* VarnokFileBrowser::findNameBox() const
{
    // The framework's browser keeps its file name box as its only text editor child.
    if (fileBrowser_ != nullptr)
        for (auto* child : fileBrowser_->getChildren())
            if (auto* box = dynamic_cast<juce::TextEditor*> (child))
                return box;
    return nullptr;
}

juce::String VarnokFileBrowser::getTypedName() const
{
    const auto* box = findNameBox();
    return box != nullptr ? box->getText() : juce::String();
}

void VarnokFileBrowser::showBrowser()
{
    if (fileBrowser_ == nullptr)
        return;

    showModally();
    fileBrowser_->refresh();
    fileBrowser_->setFileName ({});
    if (newFolderComponent_ != nullptr)
        newFolderComponent_->setBounds (getLocalBounds());

    updateButtons();
    startTimer (buttonCheckMilliseconds);
}

void VarnokFileBrowser::hideBrowser()
{
    dismiss();
    stopTimer();
}

void VarnokFileBrowser::timerCallback()
{
    updateButtons();
}

void VarnokFileBrowser::updateButtons()
{
    if (browserMode == saveMode)
        setUsable (*okButton_, fileBrowser_->currentFileIsValid());
}

void VarnokFileBrowser::paint (juce::Graphics& g)
{
    g.drawImageAt (backgroundImage, 0, 0);
    g.drawImageAt (titleImage, 0, 0);
}

void VarnokFileBrowser::buttonClicked (juce::Button* button)
{
    if (button == okButton_.get())
        okClicked();
    else if (button == cancelButton_.get())
        cancelClicked();
    else if (button == newFolderButton_.get())
        newFolderClicked();
}

void VarnokFileBrowser::okClicked()
{
    hideBrowser();
}

void VarnokFileBrowser::cancelClicked()
{
    hideBrowser();
}

void VarnokFileBrowser::newFolderClicked()
{
    if (newFolderComponent_ != nullptr && fileBrowser_->getRoot().isDirectory())
        newFolderComponent_->showNewFolder();
}

void VarnokFileBrowser::fileDoubleClicked (const juce::File&)
{
    returnKeyPressed();
}

void VarnokFileBrowser::textEditorTextChanged (juce::TextEditor&)
{
    // At once as well as on the timer: Return right after typing must find OK usable.
    if (isVisible())
        updateButtons();
}

void VarnokFileBrowser::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    escapeKeyPressed();
}

//==============================================================================
void VarnokOverwriteComponent2::okClicked()
{
    if (isShowingFailure())
    {
        VarnokOverwriteComponent::okClicked();
        return;
    }

    if (confirmOverwrite())
        if (auto* browser = dynamic_cast<VarnokFileBrowser*> (getParentComponent()))
            browser->hideBrowser();
}

//==============================================================================
VarnokPresetBrowser::VarnokPresetBrowser (const juce::String& name, const juce::File& initialFolder,
                                          const juce::String& pattern, StroviaZR4172AudioProcessor* processorToUse,
                                          VarnokPresetMenu* presetMenuToUse)
    : VarnokFileBrowser (name, initialFolder, pattern, saveMode, saveAsTitle, savePicture),
      presetMenu (presetMenuToUse),
      processor (processorToUse),
      presetFolder (getPresetFolder()),
      overwriteComponent_ (std::make_unique<VarnokOverwriteComponent2> ("overwriteComponent_", processorToUse, presetMenuToUse)),
      alertComponent_ (std::make_unique<VarnokAlertComponent> ("alertComponent_"))
{
    for (auto* overlay : std::initializer_list<VarnokAlertComponent*> { overwriteComponent_.get(), alertComponent_.get() })
    {
        overlay->setBounds (getLocalBounds());
        overlay->setReturnsModalToParent (true);
        addChildComponent (overlay);
    }
    newFolderComponent_->setWritableTree (presetFolder);
}

VarnokPresetBrowser::~VarnokPresetBrowser() = default;

void VarnokPresetBrowser::okClicked()
{
    savePreset();
}

void VarnokPresetBrowser::cancelClicked()
{
    hideBrowser();
}

void VarnokPresetBrowser::updateButtons()
{
    const auto folder = fileBrowser_->getRoot();
    const bool inTree = isFolderInTree (folder, presetFolder);
    setUsable (*newFolderButton_, inTree && folder.isDirectory());
    setUsable (*okButton_, inTree && getTypedName().trim().isNotEmpty() && fileBrowser_->currentFileIsValid());
}

void VarnokPresetBrowser::report (const juce::String& message, int icon)
{
    alertComponent_->setMessage (message);
    alertComponent_->showAlert (1, icon);
}

void VarnokPresetBrowser::savePreset()
{
    if (presetMenu == nullptr || processor == nullptr)
        return;

    const auto typed = getTypedName();
    if (typed.trim().isEmpty())
        return;

    auto name = legalEntryName (typed);
    if (name.isEmpty())
        return report (messages::presetNameRefused, warningIcon);

    // Exactly this extension: a name ending in it in other letters gets it appended.
    if (! name.endsWith (presetFileExtension))
        name += presetFileExtension;

    const auto selected = fileBrowser_->getRoot().getChildFile (name);
    if (! liesInside (selected, presetFolder))
        return report (messages::presetOutsidePresetFolder, errorIcon);

    if (selected.existsAsFile())
    {
        overwriteComponent_->setBounds (getLocalBounds());
        overwriteComponent_->setFileToOverwrite (selected.getFullPathName());
        overwriteComponent_->setMessage (messages::overwritePreset (pathBelow (selected, presetFolder)));
        overwriteComponent_->showAlert (2, warningIcon);
        return;
    }

    const auto result = presetMenu->savePresetFile (processor, selected.getFullPathName());
    if (result.failed())
        return report (result.getErrorMessage(), errorIcon);

    processor->setCurrentPresetPath (presetMenu->getCurrentPath());
    fileBrowser_->refresh();
    hideBrowser();
}

} // namespace zr4172
