// Strovia ZR4172 — the skinned file browser.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presets/VarnokFileBrowser.h"

#include "artwork/Artwork.h"
#include "presets/PresetMessages.h"

namespace zr4172
{

namespace
{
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
        g.setColour (
            label.findColour (juce::Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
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
    : VarnokDialogOverlay (name), filePattern (pattern.trim().isEmpty() ? juce::String ("*") : pattern),
      initialFile (initialFileToShow), browserMode (mode), titleImageIndex (titleIndex), okImageIndex (okIndex)
{
    if (browserMode == saveMode)
        buildFrame();
}

VarnokFileBrowser::~VarnokFileBrowser() = default;

void VarnokFileBrowser::buildFrame()
{
    namespace b = layout::browserOverlay;

    setPanel (artwork::Picture::browserPanel);
    if (getPanel().isValid())
        setSize (getPanel().getWidth(), getPanel().getHeight());
    if (titleImageIndex == saveAsTitle)
        titleImage = artwork::getPicture (artwork::Picture::titleSaveAs);

    browserLook = std::make_unique<BrowserLook>();
    addOkAndCancel (b::okButton, b::cancelButton, okImageIndex);

    newFolderButton_ = makeButton ("New Folder", newFolderPicture);
    place (*newFolderButton_, b::newFolderButton);
    addAndMakeVisible (*newFolderButton_);
    newFolderButton_->onClick = [this] { newFolderClicked(); };
}

void VarnokFileBrowser::buildContents()
{
    if (fileBrowser_ != nullptr || browserMode != saveMode)
        return;

    constexpr int browserFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
        | juce::FileBrowserComponent::warnAboutOverwriting;
    fileFilter_ = std::make_unique<juce::WildcardFileFilter> (filePattern, juce::String(), juce::String());

    fileBrowser_ =
        std::make_unique<juce::FileBrowserComponent> (browserFlags, currentFolder(), fileFilter_.get(), nullptr);
    fileBrowser_->setLookAndFeel (browserLook.get());
    fileBrowser_->setColour (juce::Label::textColourId, textColour());
    place (*fileBrowser_, layout::browserOverlay::fileBrowser);
    // Beneath the buttons and the overlays the browser opens over itself, as if it had been
    // there from the start.
    addAndMakeVisible (*fileBrowser_, getIndexOfChildComponent (&getOkButton()));
    fileBrowser_->addListener (this);
    if (auto* box = findNameBox())
        watchNameBox (*box);

    newFolderComponent_ = std::make_unique<VarnokNewFolderComponent> ("newFolderComponent_", fileBrowser_.get(),
                                                                      messages::newFolderPrompt);
    newFolderComponent_->setReturnsModalToParent (true);
    newFolderComponent_->setWritableTree (newFolderTree);
    addChildComponent (*newFolderComponent_, getIndexOfChildComponent (newFolderButton_.get()) + 1);
}

void VarnokFileBrowser::releaseContents()
{
    if (fileBrowser_ == nullptr)
        return;

    shownFolder = fileBrowser_->getRoot();
    newFolderComponent_.reset(); // it points at the framework's browser
    fileBrowser_.reset();
    fileFilter_.reset();
}

void VarnokFileBrowser::visibilityChanged()
{
    // Later, not here: the browser may be hidden from inside one of its own callbacks (a
    // double click on a file), and it may be shown again before the message arrives.
    if (! isVisible() && fileBrowser_ != nullptr)
        juce::MessageManager::callAsync (
            [safe = juce::Component::SafePointer<VarnokFileBrowser> (this)]
            {
                if (safe != nullptr && ! safe->isVisible())
                    safe->releaseContents();
            });
}

juce::File VarnokFileBrowser::currentFolder() const
{
    if (fileBrowser_ != nullptr)
        return fileBrowser_->getRoot();
    if (shownFolder != juce::File())
        return shownFolder;
    return initialFile.isDirectory() ? initialFile : initialFile.getParentDirectory();
}

void VarnokFileBrowser::setNewFolderTree (const juce::File& root)
{
    newFolderTree = root;
    if (newFolderComponent_ != nullptr)
        newFolderComponent_->setWritableTree (root);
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
    showBrowserIn (currentFolder(), {});
}

void VarnokFileBrowser::showBrowserIn (const juce::File& folder, const juce::String& name)
{
    buildContents();
    if (fileBrowser_ == nullptr)
        return;

    showModally();
    if (folder.isDirectory())
        fileBrowser_->setRoot (folder);
    fileBrowser_->refresh();
    fileBrowser_->setFileName (name);
    if (newFolderComponent_ != nullptr)
        newFolderComponent_->setBounds (getLocalBounds());

    startButtonChecks();
}

void VarnokFileBrowser::hideBrowser()
{
    dismiss();
}

void VarnokFileBrowser::updateButtons()
{
    if (fileBrowser_ != nullptr)
        setUsable (getOkButton(), fileBrowser_->currentFileIsValid());
}

void VarnokFileBrowser::paint (juce::Graphics& g)
{
    VarnokOverlay::paint (g);
    if (titleImage.isValid())
        titleImage.drawAt (g, 0, 0);
}

void VarnokFileBrowser::newFolderClicked()
{
    if (newFolderComponent_ != nullptr && currentFolder().isDirectory())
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

} // namespace zr4172
