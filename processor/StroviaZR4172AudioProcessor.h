// Strovia ZR4172 — the plug-in processor.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dsp/PhaserModels.h"
#include "processor/Crossfades.h"
#include "processor/Parameters.h"
#include "processor/PatchCodec.h"
#include "processor/ProgramBank.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

/** The Strovia ZR4172 processor: ten indexed parameters, a bank of twelve A/B programs, and
    the audio callback that runs one of three phaser models with crossfades between models and
    between the dry and processed signal.

    Threads: prepareToPlay, processBlock and releaseResources run on the host's audio thread;
    setParameter and setCurrentProgram may come from any thread; the bank's paths and the
    state calls belong to the message thread. Models are called on the audio thread only. */
class StroviaZR4172AudioProcessor : public juce::AudioProcessor
{
public:
    StroviaZR4172AudioProcessor();
    ~StroviaZR4172AudioProcessor() override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int estimatedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    const juce::String getName() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool silenceInProducesSilenceOut() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool hasEditor() const override { return editorFactory != nullptr; }
    juce::AudioProcessorEditor* createEditor() override;

    using EditorFactory = juce::AudioProcessorEditor* (*) (StroviaZR4172AudioProcessor&);
    /** The window is linked into the plug-in binaries only: their entry point installs its
        factory right after construction. Headless programs (tests, the renderer, benchmarks)
        install none, link no GUI code, and report no editor. */
    void setEditorFactory (EditorFactory factory) noexcept { editorFactory = factory; }

    // The framework keeps the indexed parameter interface working; this plug-in's host
    // contract (ids 0-9, names, texts) is that interface.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;
    int getNumParameters() override { return zr4172::numParameters; }
    const juce::String getParameterName (int index) override;
    juce::String getParameterID (int index) override;
    float getParameter (int index) override;
    void setParameter (int index, float value) override;
    const juce::String getParameterText (int index) override;
    float getParameterDefaultValue (int index) override;
    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int) const override { return true; }
    bool isOutputChannelStereoPair (int) const override { return true; }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    /** setParameter followed by the host notification, as the editor and preset loading use it. */
    void setParameterAndNotifyHost (int index, float value);
    /** Brackets the changes of one gesture in the window (a knob drag, a click), so that a
        host's automation in touch mode records them. Message thread. */
    void beginParameterGesture (int index);
    void endParameterGesture (int index);
    /** False where the host ends on a gesture (Ardour 7 with the VST2), which then gets the
        changes without them. */
    bool hostTakesGestures() const;

    //==============================================================================
    int getNumPrograms() override { return zr4172::numPrograms; }
    int getCurrentProgram() override { return bank.getCurrentProgram(); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    juce::String getCurrentPresetPath() const;
    juce::String getChannelPresetPath (int channel) const;
    void setCurrentPresetPath (const juce::String& path);
    int getActiveChannel() const;
    void setActiveChannel (int channel);
    void copyChannel (int from, int to);

    //==============================================================================
    // Saved state: the whole bank for the host's project, one program for its per-program
    // chunk, and the live values for a preset file. Message thread.
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    /** The bank document, or with presetOnly the preset document of the live channel. */
    std::unique_ptr<juce::XmlElement> createStateXml (bool presetOnly);
    /** Reads a bank document, or with fromPresetFile a preset document into the live channel. */
    zr4172::PatchLoadResult loadStateXml (std::unique_ptr<juce::XmlElement> document, bool fromPresetFile = false);
    /** True when a value of the preset document differs from the live one by 1e-5 or more. */
    bool presetDiffers (std::unique_ptr<juce::XmlElement> document);

    /** Reads a preset file into the live channel; a missing, oversized or malformed file
        changes nothing and answers notAPatch. */
    zr4172::PatchLoadResult loadPresetFile (const juce::File& file);
    /** True unless the file is a preset of this plug-in whose values the live channel holds:
        a file that is no preset can hold nothing the live sound matches. */
    bool presetFileDiffers (const juce::File& file);
    /** The same for a preset file's bytes. */
    zr4172::PatchLoadResult loadPresetData (const void* data, size_t sizeInBytes);
    /** Writes the live channel as a preset file; refuses (false) anything but a ".szrp" file
        inside the preset folder tree. */
    bool savePresetFile (const juce::File& file);

    //==============================================================================
    /** Polled and cleared by the editor: a program or preset was switched, a value changed,
        the active channel changed. */
    std::atomic<bool> presetChanged { false };
    std::atomic<bool> parametersChanged { false };
    std::atomic<bool> channelChanged { false };

private:
    /** The tests look at the audio thread's state through this. */
    friend struct ProcessorProbe;

    std::unique_ptr<juce::XmlElement> createCurrentProgramXml();
    /** Replaces the bank, then pushes the program it selects to the parameters; bankLoaded. */
    zr4172::PatchLoadResult loadBankXml (const juce::XmlElement* document);
    /** Applies a preset document's values to the live channel, each as a host-notified
        parameter change in document order. */
    zr4172::PatchLoadResult loadPresetXml (const juce::XmlElement* document);
    /** A preset picked in the host's own preset list (see patch::readHostPresetDocument). */
    void loadHostPreset (const juce::XmlElement& preset, const juce::String& path);
    /** Reads a program document into the current program; false when it is not one. */
    bool loadCurrentProgramXml (std::unique_ptr<juce::XmlElement> document);

    /** The current program as it was before a program chunk replaced it: both channels, their
        preset paths, the active channel and the live values. Message thread. */
    struct ProgramBefore
    {
        int program = -1;
        int activeChannel = 0;
        juce::String presetPaths[zr4172::numChannels];
        float values[zr4172::numChannels][zr4172::numParameters] {};
        float liveValues[zr4172::numParameters] {};
        float chunkValues[zr4172::numParameters] {};
    };
    ProgramBefore takeProgramBefore() const;
    /** Puts the program back as it was, when the host has written the values it held before
        straight over a program chunk that brought others (see setCurrentProgramStateInformation). */
    void restoreProgramBeforeOutdatedChunk();

    /** Runs a function on the message thread after the calls under way have returned. */
    struct DeferredCall : juce::AsyncUpdater
    {
        std::function<void()> call;
        void handleAsyncUpdate() override { call(); }
    };

    void resetProcessingState();
    void processChunk (float* left, float* right, int numSamples, bool stereoIn, bool stereoOut);
    void updateTempo();
    void forwardChangedParameters (int activeModel);
    void takeUpTypeRequest (int numSamples);
    zr4172::ModuleModel& model (int index) noexcept { return *models[static_cast<size_t> (index)]; }

    //==============================================================================
    // Bank and live values: written from any thread, read by the audio thread once per block.
    zr4172::ProgramBank bank;

    // A "phaserType" change is a request to it from any thread; the audio thread switches
    // once the delay has passed without a further change.
    zr4172::ModelSwitch modelSwitch;

    //==============================================================================
    // Audio-thread state.
    zr4172::Phaser45 phaser45;
    zr4172::Phaser90 phaser90;
    zr4172::Phaser100 phaser100;
    std::array<zr4172::ModuleModel*, zr4172::numModels> models { &phaser45, &phaser90, &phaser100 };

    int rampLength = 2048;
    double currentSampleRate = 44100.0;
    zr4172::EffectFade effectFade;

    EditorFactory editorFactory = nullptr;

    ProgramBefore programBeforeChunk;
    DeferredCall outdatedChunkCheck;

    std::vector<float> dryLeft, dryRight, switchLeft, switchRight;
    int bufferCapacity = 0;

    float forwardedValues[zr4172::numParameters] {};
    float lastTempo = 120.0f;
    /** Whether the host has told a tempo since the last preparation (audio thread). */
    bool hostTempoKnown = false;
    /** Whether a block has been processed since the last preparation (audio thread). */
    bool heardSincePreparation = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StroviaZR4172AudioProcessor)
};
