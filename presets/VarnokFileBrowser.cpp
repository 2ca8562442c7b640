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

    /** Exactly this extension: a name ending in it in other letters gets it appended. */
    juce::String withPresetExtension (const juce::String& name)
    {
        return name.endsWith (presetFileExtension) ? name : name + presetFileExtension;
    }

    /** The browser inside the panel's dark well: the panel's greys, light text, the
        selection in a dark brass. The folder line shows the end of its path, where the
        folder the user is in is named, and drops the beginning when it does not fit. */
    class BrowserLook : public juce::LookAndFeel_V4
    {
    public:
        BrowserLook()
            : juce::LookAndFeel_V4 ({
                  juce::Colour (0xff1b1c20), // window background
                  juce::Colour (0xff141518), // widget background
                  juce::Colour (0xff24262b), // menu background
                  juce::Colour (0xff4a4c53), // outline
                  juce::Colour (0xffd3d3d3), // default text
                  juce::Colour (0xff34363c), // default fill
                  juce::Colour (0xffffffff), // highlighted text
                  juce::Colour (0xff7a5c2a), // highlighted fill
                  juce::Colour (0xffd3d3d3)  // menu text
              })
        {
        }

        void drawLabel (juce::Graphics& g, juce::Label& label) override
        {
            auto* box = dynamic_cast<juce::ComboBox*> (label.getParentComponent());
            if (box == nullptr || box->getName() != folderLineName || label.isBeingEdited())
                return juce::LookAndFeel_V4::drawLabel (g, label);

            g.fillAll (label.findColour (juce::Label::backgroundColourId));
            const auto font = getLabelFont (label);
            const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
            g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
            g.setFont (font);
            g.drawText (endThatFits (label.getText(), font, static_cast<float> (area.getWidth())), area,
                        juce::Justification::centredLeft, false);
        }

        /** The framework's browser names its folder line so. */
        static constexpr const char* folderLineName = "path";
    };
} // namespace

juce::String endThatFits (const juce::String& text, const juce::Font& font, float width)
{
    if (font.getStringWidthFloat (text) <= width)
        return text;

    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    for (int start = 1; start < text.length(); ++start)
    {
        const auto candidate = ellipsis + text.substring (start);
        if (font.getStringWidthFloat (candidate) <= width)
            return candidate;
    }
    return ellipsis;
}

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

    browserLook = std::make_unique<BrowserLook>();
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
    if (fileBrowser_ != nullptr)
        showBrowserIn (fileBrowser_->getRoot(), {});
}

void VarnokFileBrowser::showBrowserIn (const juce::File& folder, const juce::String& name)
{
    if (fileBrowser_ == nullptr)
        return;

    showModally();
    if (folder.isDirectory())
        fileBrowser_->setRoot (folder);
    fileBrowser_->refresh();
    fileBrowser_->setFileName (name);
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

void VarnokFileBrowser::browserRootChanged (const juce::File&)
{
    // At once: the buttons and what the browser says belong to the folder now shown.
    if (isVisible())
        updateButtons();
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
    namespace b = layout::browserOverlay;
    statusText_.setJustificationType (juce::Justification::topLeft);
    statusText_.setColour (juce::Label::textColourId, juce::Colour (211, 211, 211));
    statusText_.setFont (juce::Font (13.0f));
    statusText_.setMinimumHorizontalScale (1.0f);
    place (statusText_, b::statusText);
    // Beneath every overlay the browser opens over itself (the new-folder one is made first).
    addAndMakeVisible (statusText_, 0);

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

void VarnokPresetBrowser::showBrowser()
{
    // The folder the user was last in while it still exists inside the tree; the preset
    // folder the first time and otherwise.
    auto folder = fileBrowser_->getRoot();
    if (! shownBefore || ! folder.isDirectory() || ! isFolderInTree (folder, presetFolder))
        folder = presetFolder;
    shownBefore = true;
    showBrowserIn (folder, {});
}

void VarnokPresetBrowser::showForPreset (const juce::File& presetFile)
{
    auto folder = presetFile.getParentDirectory();
    if (! folder.isDirectory() || ! isFolderInTree (folder, presetFolder))
        folder = presetFolder;
    shownBefore = true;
    showBrowserIn (folder, presetFile.getFileNameWithoutExtension());
}

juce::String VarnokPresetBrowser::whySaveIsRefused() const
{
    const auto folder = fileBrowser_->getRoot();
    if (! isFolderInTree (folder, presetFolder))
        return messages::presetOutsidePresetFolder;
    if (! folder.isDirectory() || ! folder.hasWriteAccess())
        return messages::folderNotWritable;

    const auto typed = getTypedName();
    if (typed.trim().isEmpty())
        return {};
    const auto name = legalEntryName (typed);
    if (name.isEmpty())
        return messages::presetNameRefused;
    if (folder.getChildFile (name).isDirectory() || folder.getChildFile (withPresetExtension (name)).isDirectory())
        return messages::presetNameIsFolder;
    return {};
}

void VarnokPresetBrowser::updateButtons()
{
    const auto folder = fileBrowser_->getRoot();
    const bool writableFolder = isFolderInTree (folder, presetFolder) && folder.isDirectory() && folder.hasWriteAccess();
    const auto refusal = whySaveIsRefused();

    setUsable (*newFolderButton_, writableFolder);
    setUsable (*okButton_, refusal.isEmpty() && legalEntryName (getTypedName()).isNotEmpty());
    statusText_.setText (refusal, juce::dontSendNotification);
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

    const auto name = legalEntryName (getTypedName());
    if (name.isEmpty())
        return report (messages::presetNameRefused, warningIcon);

    const auto selected = fileBrowser_->getRoot().getChildFile (withPresetExtension (name));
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
