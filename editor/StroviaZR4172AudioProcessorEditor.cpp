// Strovia ZR4172 — the plug-in window.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/StroviaZR4172AudioProcessorEditor.h"

#include "artwork/Artwork.h"
#include "controls/VarnokButtons.h"
#include "controls/VarnokKnob.h"
#include "controls/VarnokVerticalSwitch2.h"
#include "editor/VarnokSplashScreen.h"
#include "platform/WindowPainting.h"
#include "presets/PresetMessages.h"
#include "presets/VarnokAlertComponent.h"
#include "presets/VarnokOverwriteComponent.h"
#include "presets/VarnokPresetBrowser.h"
#include "presets/VarnokPresetMenu.h"
#include "processor/PluginIdentity.h"
#include "processor/PresetFolder.h"
#include "processor/StroviaZR4172AudioProcessor.h"

using namespace zr4172;
namespace layout = zr4172::layout;

namespace
{
constexpr int pollIntervalMs = 50;
/** Preset text is re-read on this many ticks after a program or preset change, so that a
    host that renames or reloads just after the change is caught too. */
constexpr int programRefreshTicks = 3;
/** Pixels of pointer travel that move the type lever across its three positions. */
constexpr double leverDragLength = 45.0;

juce::String nameOf (const layout::Child& row)
{
    return juce::String (row.name.data(), row.name.size());
}

template <class Control>
Control* make (std::unique_ptr<juce::Component>& slot, const layout::Child& row)
{
    auto control = std::make_unique<Control> (nameOf (row));
    auto* raw = control.get();
    slot = std::move (control);
    return raw;
}

template <class Button>
Button* makeButton (std::unique_ptr<juce::Component>& slot, const layout::Child& row, const ScaledPicture& picture,
                    juce::Button::Listener* listener)
{
    auto* button = make<Button> (slot, row);
    button->setFilmStrip (picture);
    button->addListener (listener);
    return button;
}

} // namespace

//==============================================================================
StroviaZR4172AudioProcessorEditor::StroviaZR4172AudioProcessorEditor (StroviaZR4172AudioProcessor& owner)
    : StroviaZR4172AudioProcessorEditor (owner, layout::windowChildren)
{
}

StroviaZR4172AudioProcessorEditor::StroviaZR4172AudioProcessorEditor (StroviaZR4172AudioProcessor& owner,
                                                                      const WindowRows& rowsToBuild)
    : juce::AudioProcessorEditor (owner), processor (owner), rows (rowsToBuild)
{
    setLookAndFeel (&lookAndFeel);
    // The keyboard belongs to the host: a click on the window's face takes no focus.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    backgroundImage = artwork::getPicture (artwork::Picture::background);
    setSize (backgroundImage.getWidth(), backgroundImage.getHeight());

    for (const auto& row : rows)
    {
        auto* child = createChild (row);
        child->setBounds (row.x, row.y, row.width, row.height);
        if (row.visibility == layout::Visibility::always)
            addAndMakeVisible (child);
        else
            addChildComponent (child);
    }

    const auto presetFolder = getPresetFolder();
    presetMenu_->setRootFolder (presetFolder.getFullPathName());
    presetMenu_->setFilePattern (presetFilePattern);
    presetMenu_->setCurrentPath (processor.getCurrentPresetPath());
    presetMenu_->setColour (juce::Label::textColourId, juce::Colours::black);
    presetMenu_->addListener (this);

    for (auto* overlay :
         std::initializer_list<VarnokOverlay*> { savePresetBrowser_, overwritePresetComponent_, alert_ })
        overlay->setReturnsModalToParent (false);

    processor.presetChanged = true;
    processor.parametersChanged = true;
    processor.channelChanged = true;
    programRefreshPending = true;
    programRefreshCount = 0;
    poll();
    ticker = std::make_unique<Ticker> (pollIntervalMs, [this] { tick(); });

    windowSize = std::make_unique<WindowSize> (*this, backgroundImage.getWidth(), backgroundImage.getHeight());
    optionsMenu = std::make_unique<OptionsMenu> (
        processor, *windowSize, OptionsMenu::Overlays { *savePresetBrowser_, *overwritePresetComponent_, *alert_ });
}

StroviaZR4172AudioProcessorEditor::~StroviaZR4172AudioProcessorEditor()
{
    ticker.reset();
    optionsMenu.reset();
    // Children go before the look and feel they draw with.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        it->reset();
    setLookAndFeel (nullptr);
    // The background is the last picture this window holds.
    backgroundImage = {};
    artwork::releaseUnusedPictures();
}

std::size_t StroviaZR4172AudioProcessorEditor::indexOf (std::string_view name) const
{
    std::size_t index = 0;
    while (index < rows.size() && rows[index].name != name)
        ++index;
    return index;
}

zr4172::VarnokPresetMenu* StroviaZR4172AudioProcessorEditor::getOrMakePresetMenu()
{
    // The overlays that save through the menu may come before it in the rows: the menu is
    // made when the first of them needs it, and its own row then finds it made.
    if (presetMenu_ == nullptr)
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == layout::ControlKind::presetMenu)
                presetMenu_ = make<VarnokPresetMenu> (children[i], rows[i]);
    return presetMenu_;
}

juce::Component* StroviaZR4172AudioProcessorEditor::createChild (const layout::Child& row)
{
    auto& slot = children[indexOf (row.name)];
    const auto picture = row.hasPicture ? artwork::getPicture (row.picture) : ScaledPicture();

    const auto setUpKnob = [this, &row, &picture] (VarnokKnob* knob)
    {
        knob->setFilmStrip (picture, row.frames());
        if (row.doubleClickValue != layout::noDoubleClickValue)
            knob->setDoubleClickReturnValue (true, row.doubleClickValue);
        if (row.valuePopup)
            knob->setPopupDisplayEnabled (true, false, this);
        knob->addListener (this);
    };

    switch (row.kind)
    {
        case layout::ControlKind::kickButton:
        {
            auto* button = makeButton<Varnok2StateKickButton> (slot, row, picture, this);
            if (row.action == layout::Action::showOptionsMenu)
                fileButton_ = button;
            else if (row.action == layout::Action::copyChannel)
                abCopyButton_ = button;
            break;
        }
        case layout::ControlKind::toggleButton:
        {
            auto* button = makeButton<Varnok2StateButton> (slot, row, picture, this);
            if (row.action == layout::Action::activeChannel)
                abButton_ = button;
            break;
        }
        case layout::ControlKind::footswitch: makeButton<Varnok4StateButton3PDT> (slot, row, picture, this); break;
        case layout::ControlKind::lever:
        {
            auto* lever = make<VarnokVerticalSwitch2> (slot, row);
            lever->setFilmStrip (picture);
            lever->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            lever->setDragLength (leverDragLength);
            lever->addListener (this);
            break;
        }
        case layout::ControlKind::knob: setUpKnob (make<VarnokKnob> (slot, row)); break;
        case layout::ControlKind::rateKnob: setUpKnob (make<VarnokModDelayFreq20HzMaxLog10Knob> (slot, row)); break;
        case layout::ControlKind::syncKnob: setUpKnob (make<VarnokModDelaySyncKnob> (slot, row)); break;
        case layout::ControlKind::presetMenu: getOrMakePresetMenu(); break;
        case layout::ControlKind::splash: aboutContainer_ = make<VarnokSplashScreen> (slot, row); break;
        case layout::ControlKind::presetBrowser:
        {
            auto browser = std::make_unique<VarnokPresetBrowser> (nameOf (row), getPresetFolder(), presetFilePattern,
                                                                  &processor, getOrMakePresetMenu());
            savePresetBrowser_ = browser.get();
            slot = std::move (browser);
            break;
        }
        case layout::ControlKind::overwriteAlert:
        {
            auto overwrite =
                std::make_unique<VarnokOverwriteComponent> (nameOf (row), &processor, getOrMakePresetMenu());
            overwritePresetComponent_ = overwrite.get();
            slot = std::move (overwrite);
            break;
        }
        case layout::ControlKind::alert: alert_ = make<VarnokAlertComponent> (slot, row); break;
    }
    return slot.get();
}

juce::Component* StroviaZR4172AudioProcessorEditor::getChild (std::string_view name) const
{
    const auto index = indexOf (name);
    return index < children.size() ? children[index].get() : nullptr;
}

void StroviaZR4172AudioProcessorEditor::paint (juce::Graphics& g)
{
    // The first time the window is drawn at a density, what it shows is decoded on two
    // threads before the children draw.
    const int density = ScaledPicture::densityFor (g);
    if (! decodedAhead[density > 1 ? 1 : 0])
    {
        decodedAhead[density > 1 ? 1 : 0] = true;
        std::vector<artwork::Picture> shown { artwork::Picture::background };
        for (const auto& row : rows)
            if (row.hasPicture && row.visibility != layout::Visibility::hidden)
                shown.push_back (row.picture);
        artwork::decodeAhead (shown, density);
    }

    backgroundImage.drawAt (g, 0, 0);
    frameMargins.paint (g, backgroundImage, getWidth(), getHeight());
}

void StroviaZR4172AudioProcessorEditor::parentHierarchyChanged()
{
    leaveKeyboardWithHost();
}

void StroviaZR4172AudioProcessorEditor::leaveKeyboardWithHost()
{
    // The plug-in wrappers bring their window to the front on every click, which moves the
    // window system's keyboard focus from the host into the plug-in: after a knob drag the
    // host's shortcuts (space for the transport) would stop working. Overlays that need
    // the keyboard take it themselves. The standalone app's window is its own. Some
    // wrappers set the flag only after adding the window, so the poll looks again.
    if (processor.wrapperType != juce::AudioProcessor::wrapperType_Standalone)
        if (auto* top = getTopLevelComponent(); top != this && top->isBroughtToFrontOnMouseClick())
            top->setBroughtToFrontOnMouseClick (false);
}

//==============================================================================
void StroviaZR4172AudioProcessorEditor::tick()
{
    leaveKeyboardWithHost();
    poll();
    windowPainting::standInForVBlank (*this);
}

void StroviaZR4172AudioProcessorEditor::poll()
{
    // Each flag is cleared before it is acted on: a change that arrives while the controls
    // are being refreshed raises it again and is seen on the next tick. "A value changed" is
    // read first (the processor raises the program and channel flags before it), and each
    // flag is acted on by itself, so a program switch is never left waiting for a value.
    const bool valuesChanged = processor.parametersChanged.exchange (false, std::memory_order_acquire);
    const bool channelSwitched = processor.channelChanged.exchange (false, std::memory_order_acquire);
    const bool presetSwitched = processor.presetChanged.exchange (false, std::memory_order_acquire);

    if (valuesChanged)
        refreshControls();

    if (channelSwitched)
    {
        abButton_->setToggleState (processor.getActiveChannel() != 0, juce::dontSendNotification);
        showCopyPicture (abButton_->getToggleState() ? 1 : 0);
    }

    if (presetSwitched)
    {
        programRefreshPending = true;
        programRefreshCount = 0;
    }
    else if (valuesChanged)
    {
        presetMenu_->markModified();
    }

    if (programRefreshPending && programRefreshCount < programRefreshTicks)
    {
        presetMenu_->setCurrentPath (processor.getCurrentPresetPath());
        presetMenu_->checkPresetModified (&processor);
        if (++programRefreshCount == programRefreshTicks)
            programRefreshPending = false;
    }
}

void StroviaZR4172AudioProcessorEditor::refreshControls()
{
    // Setting a control to the value it shows changes nothing and repaints nothing.
    const bool syncOn = isSwitchOn (processor.getParameter (zr4172::index (ParameterIndex::sync)));

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        auto* child = children[i].get();

        if (row.action == layout::Action::parameter)
        {
            const float value = processor.getParameter (row.parameter);
            if (auto* slider = dynamic_cast<juce::Slider*> (child))
                slider->setValue (value, juce::dontSendNotification);
            else if (auto* button = dynamic_cast<juce::Button*> (child))
                button->setToggleState (isSwitchOn (value), juce::dontSendNotification);
        }

        if (row.visibility == layout::Visibility::whileSyncOn)
            child->setVisible (syncOn);
        else if (row.visibility == layout::Visibility::whileSyncOff)
            child->setVisible (! syncOn);
    }
}

//==============================================================================
void StroviaZR4172AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    if (const auto index = parameterOf (slider); index >= 0)
        processor.setParameterAndNotifyHost (index, static_cast<float> (slider->getValue()));
}

// A drag (also a double-click return or a wheel turn, which the framework brackets as drags)
// is one gesture for the host: automation in touch mode records it.
void StroviaZR4172AudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    if (const auto index = parameterOf (slider); index >= 0)
        processor.beginParameterGesture (index);
}

void StroviaZR4172AudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    if (const auto index = parameterOf (slider); index >= 0)
        processor.endParameterGesture (index);
}

int StroviaZR4172AudioProcessorEditor::parameterOf (const juce::Component* control) const
{
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == control && rows[i].action == layout::Action::parameter)
            return rows[i].parameter;
    return -1;
}

void StroviaZR4172AudioProcessorEditor::setParameterInOneGesture (int index, float value)
{
    processor.beginParameterGesture (index);
    processor.setParameterAndNotifyHost (index, value);
    processor.endParameterGesture (index);
}

void StroviaZR4172AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    size_t index = 0;
    while (index < children.size() && children[index].get() != button)
        ++index;
    if (index == children.size())
        return;

    const auto& row = rows[index];
    switch (row.action)
    {
        case layout::Action::parameter:
            setParameterInOneGesture (row.parameter, button->getToggleState() ? 1.0f : 0.0f);
            if (row.parameter == zr4172::index (ParameterIndex::sync))
                refreshControls(); // the rate knob and the synced-rate knob trade places at once
            break;
        case layout::Action::setParameterTo:
            // Only the processor changes; the lever follows on the next tick.
            setParameterInOneGesture (row.parameter, row.value);
            break;
        case layout::Action::showOptionsMenu: optionsMenu->show (*this, *fileButton_); break;
        case layout::Action::previousPreset: previousOrNextPreset (false); break;
        case layout::Action::nextPreset: previousOrNextPreset (true); break;
        case layout::Action::activeChannel: switchChannel(); break;
        case layout::Action::copyChannel:
        {
            const int active = abButton_->getToggleState() ? 1 : 0;
            processor.copyChannel (active, 1 - active);
            break;
        }
        case layout::Action::showAbout:
            aboutContainer_->setVersionText (getVersionText());
            aboutContainer_->showSplash();
            break;
        case layout::Action::presetName:
        case layout::Action::overlay: break;
    }
}

void StroviaZR4172AudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    if (label == presetMenu_)
        presetFollowUp();
}

//==============================================================================
void StroviaZR4172AudioProcessorEditor::previousOrNextPreset (bool next)
{
    if (next)
        presetMenu_->selectNextItem();
    else
        presetMenu_->selectPreviousItem();
    presetFollowUp();
}

void StroviaZR4172AudioProcessorEditor::presetFollowUp()
{
    const auto previousPath = processor.getCurrentPresetPath();
    processor.setCurrentPresetPath (presetMenu_->getCurrentPath());

    const auto path = processor.getCurrentPresetPath();
    const auto result = presetMenu_->loadPresetFile (&processor, path);
    if (! presetApplied (result))
    {
        // Nothing changed, so the sound is still the one named before: the name, its "*"
        // and the file "Save Preset" writes to stay as they were (a program named after a
        // file it does not hold would overwrite that file).
        processor.setCurrentPresetPath (previousPath);
        presetMenu_->takeBackChoice();
        alert_->say (messages::presetNotRead (path), VarnokOverlay::errorIcon);
        return;
    }

    if (result == PatchLoadResult::newerPresetVersion)
    {
        alert_->say (messages::presetFromNewerVersion (path), VarnokOverlay::warningIcon);
    }

    processor.presetChanged = true;
    processor.parametersChanged = true;
    processor.updateHostDisplay();
}

void StroviaZR4172AudioProcessorEditor::switchChannel()
{
    const int channel = abButton_->getToggleState() ? 1 : 0;
    processor.setActiveChannel (channel);
    presetMenu_->setCurrentPath (processor.getChannelPresetPath (channel));
    showCopyPicture (channel);

    // The host learns the values of the channel that is live now.
    for (int i = 0; i < numParameters; ++i)
        processor.setParameterAndNotifyHost (i, processor.getParameter (i));

    processor.presetChanged = true;
    processor.parametersChanged = true;
    processor.updateHostDisplay();
}

void StroviaZR4172AudioProcessorEditor::showCopyPicture (int channel)
{
    constexpr const auto& row = layout::child ("abCopyButton_");
    abCopyButton_->setFilmStrip (artwork::getPicture (channel == 0 ? row.picture : row.secondPicture));
}

//==============================================================================
void StroviaZR4172AudioProcessorEditor::setScaleFactor (float newScale)
{
    // The wrappers tell the scale once the window is made, never while it is being made.
    if (windowSize != nullptr)
        windowSize->setHostScale (newScale);
}

juce::String StroviaZR4172AudioProcessorEditor::getVersionText()
{
    return juce::String (identity::versionString) + " (" + juce::String (8 * static_cast<int> (sizeof (void*)))
        + "bit)";
}
