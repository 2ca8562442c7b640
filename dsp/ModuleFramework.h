// Strovia ZR4172 — DSP module framework.
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <juce_events/juce_events.h>

#include <cstddef>
#include <memory>

namespace zr4172
{

/** Root of every processing object: a sample rate and a class name.
    Plain value type; not thread safe. Owners call it from the audio thread only. */
class DspBase
{
public:
    DspBase() noexcept = default;
    virtual ~DspBase() = default;

    virtual void setSampleRate (float newSampleRate) { sampleRate = newSampleRate; }
    virtual float getSampleRate() const { return sampleRate; }
    virtual const char* getName() const { return name != nullptr ? name : ""; }

    /** Clears signal memories, then returns run-time variables to their start values. */
    virtual void reset()
    {
        clearState();
        initialise();
    }

    virtual void clearState() {}
    virtual void initialise() {}
    virtual void update() {}

protected:
    float sampleRate = 44100.0f;
    const char* name = "DspBase";
};

/** A per-sample element working on doubles in place; processSample uses the left-channel state. */
class ModuleBase : public DspBase
{
public:
    ModuleBase() noexcept { name = "ModuleBase"; }

    virtual void processStereoSample (double& left, double& right) = 0;
    virtual void processSample (double& sample) = 0;
};

/** An oscillator. Amplitude and offset are stored for the interface only. */
class OscBaseClass : public DspBase
{
public:
    OscBaseClass() noexcept
    {
        OscBaseClass::clearState();
        OscBaseClass::initialise();
    }

    void setSampleRate (float newSampleRate) override;
    void clearState() override;
    void initialise() override;
    void update() override;

    virtual void setFrequency (float hz) { frequency = hz; }
    virtual float getFrequency() const { return frequency; }
    virtual void setOffset (float newOffset) { offset = newOffset; }
    virtual float getOffset() const { return offset; }
    virtual void setAmplitude (float newAmplitude) { amplitude = newAmplitude; }
    virtual float getAmplitude() const { return amplitude; }
    virtual void jumpToTargetRate();
    virtual float tick() = 0;

protected:
    float frequency = 0.0f;
    float amplitude = 1.0f;
    float offset = 0.0f;
    float targetIncrement = 0.0f;
    int glideCounter = 0;
    int glideLength = 0;
    float incrementStep = 0.0f;
    float currentIncrement = 0.0f;
    float lastTargetIncrement = 0.0f;
    float inverseGlideLength = 0.0f;

private:
    /** The tests look at the rate glide through this. */
    friend struct ModelProbe;

    int getGlideLength() const noexcept { return glideLength; }
    float getCurrentIncrement() const noexcept { return currentIncrement; }
    float getTargetIncrement() const noexcept { return targetIncrement; }
};

/** An effect module; carries no operations of its own. */
class FxModuleBase : public DspBase
{
public:
    FxModuleBase() noexcept { name = "FxModuleBase"; }
};

/** An effect with a parameter array, block processing, a maximum block size and a tempo. */
class FxBase : public FxModuleBase
{
public:
    virtual void processStereo (float* left, float* right, int numSamples) = 0;
    virtual void processMono (float* samples, int numSamples) = 0;
    virtual void setParameter (int index, float value) = 0;
    virtual void updateParameter (int index) = 0;
    virtual float getParameterDefault (int index) const = 0;

    /** No range test: valid indices are 0 to getNumParameters() - 1. */
    virtual float getParameter (int index) const
    {
        return parameters != nullptr ? parameters[static_cast<std::size_t> (index)] : 0.0f;
    }
    virtual float* getParameters() { return parameters.get(); }
    virtual const char* getParameterName (int index) const = 0;
    virtual int getNumParameters() const { return parameterCount; }
    virtual void setMaxBlockSize (int numSamples) { maxBlockSize = numSamples; }
    virtual int getMaxBlockSize() const { return maxBlockSize; }
    virtual void setTempo (float bpm) { tempo = bpm; }
    /** The host's tempo told for the first time since preparing: the rate goes to it at once,
        where a tempo change glides. */
    virtual void setFirstHostTempo (float bpm) { setTempo (bpm); }
    virtual float getTempo() const { return tempo; }
    virtual void prepare() = 0;

protected:
    std::unique_ptr<float[]> parameters;
    int parameterCount = 0;
    int maxBlockSize = 0;
    float tempo = 120.0f;
    float lastSyncTempo = -1.0f;
};

/** An effect usable as one of the processor's models. The broadcaster base carries the
    stereo-layout notification; nothing in the plug-in listens to it. */
class ModuleModel
    : public FxBase
    , public juce::ActionBroadcaster
{
public:
    ModuleModel() { name = "ModuleModel"; }

    void processStereo (float*, float*, int) override {}
    void processMono (float*, int) override {}

    virtual void setNumInputs (int n) { numInputs = n; }
    virtual int getNumInputs() const { return numInputs; }
    virtual void setNumOutputs (int n) { numOutputs = n; }
    virtual int getNumOutputs() const { return numOutputs; }
    virtual bool isSpecial() const { return false; }
    virtual void setValueA (int v) { valueA = v; }
    virtual int getValueA() const { return valueA; }
    virtual void setValueB (int v) { valueB = v; }
    virtual int getValueB() const { return valueB; }
    virtual bool isMarked() const { return marked; }
    virtual void mark() { marked = true; }
    virtual void unmark() { marked = false; }

    /** Routes by input count: one input is processed mono and copied to the right side. */
    virtual void processRouted (float* left, float* right, int numSamples);

protected:
    int numInputs = 1;
    int numOutputs = 1;
    bool marked = false;
    int valueA = 0;
    int valueB = 0;
};

/** Second root, for gain elements. */
class CommonBase
{
public:
    CommonBase() noexcept = default;
    virtual ~CommonBase() = default;

    virtual void setSampleRate (float newSampleRate) { sampleRate = newSampleRate; }
    virtual void initialise() {}
    virtual void processStereoSample (double& left, double& right) = 0;
    virtual void processSample (double& sample) = 0;

protected:
    float sampleRate = 44100.0f;
};

/** Model parameter indices, the same in every phaser model. */
enum ModelParameter
{
    modelBypass = 0,
    modelRate,
    modelRateSync,
    modelDepthType,
    modelFeedback,
    modelMix,
    modelLevel,
    modelStereoOn,
    modelSyncOn,
    numModelParameters
};

/** Every ramp, glide and crossfade in the plug-in lasts this many samples at the given rate. */
inline int rampLengthForSampleRate (double sampleRate) noexcept
{
    if (sampleRate < 34050.0)
        return 1024;
    if (sampleRate < 68000.0)
        return 2048;
    if (sampleRate < 136000.0)
        return 4096;
    return 8192;
}

} // namespace zr4172
