// Strovia ZR4172 — a host that loads one plug-in, prepares it for playing, opens no window and
// then waits, doing nothing, until it is sent SIGTERM or SIGINT; it then unloads the plug-in
// and exits. What runs meanwhile is the plug-in's own doing: tools/measure-idle.sh counts it.
// SPDX-License-Identifier: GPL-3.0-or-later

//   zr4172-idle-host vst3 PATH.vst3 [--open-window]
//   zr4172-idle-host vst2 PATH.so
//
// The VST3 is loaded through the framework's hosting classes, the VST2 by a few lines against
// the fst headers. With --open-window the VST3's window is opened for two seconds and closed
// again first: a plug-in whose window was open once and is now closed. "ready" on standard
// output says that the plug-in is loaded (and its window closed again).

#include <pluginterfaces/vst2.x/aeffectx.h>

#include "XErrorTrap.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <dlfcn.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

/** Blocks SIGTERM and SIGINT now, so that waitForStop() receives them on this thread alone. */
sigset_t blockStopSignals()
{
    sigset_t signals;
    sigemptyset (&signals);
    sigaddset (&signals, SIGTERM);
    sigaddset (&signals, SIGINT);
    pthread_sigmask (SIG_BLOCK, &signals, nullptr);
    return signals;
}

void waitForStop (const sigset_t& signals)
{
    std::puts ("ready");
    std::fflush (stdout);
    int received = 0;
    sigwait (&signals, &received);
}

int hostVst3 (const juce::String& path, bool openWindowFirst, const sigset_t& signals)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, path);
    if (found.isEmpty())
    {
        std::fprintf (stderr, "zr4172-idle-host: no VST3 plug-in in %s\n", path.toRawUTF8());
        return 1;
    }

    juce::String error;
    auto plugin = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    if (plugin == nullptr)
    {
        std::fprintf (stderr, "zr4172-idle-host: %s\n", error.toRawUTF8());
        return 1;
    }
    plugin->enableAllBuses();
    plugin->setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);

    if (openWindowFirst)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        if (editor == nullptr)
        {
            std::fprintf (stderr, "zr4172-idle-host: the plug-in opened no window\n");
            return 1;
        }
        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2000);
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    }

    waitForStop (signals);

    plugin->releaseResources();
    plugin.reset();
    return 0;
}

t_fstPtrInt vst2HostCallback (AEffect*, int opcode, int, t_fstPtrInt, void* const, float)
{
    switch (opcode)
    {
        case audioMasterVersion: return 2400;
        case audioMasterGetSampleRate: return static_cast<t_fstPtrInt> (sampleRate);
        case audioMasterGetBlockSize: return blockSize;
        default: return 0;
    }
}

int hostVst2 (const char* path, const sigset_t& signals)
{
    void* library = ::dlopen (path, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        std::fprintf (stderr, "zr4172-idle-host: %s\n", ::dlerror());
        return 1;
    }
    using PluginMain = AEffect* (*) (audioMasterCallback);
    auto entry = reinterpret_cast<PluginMain> (::dlsym (library, "VSTPluginMain"));
    AEffect* effect = entry != nullptr ? entry (vst2HostCallback) : nullptr;
    if (effect == nullptr)
    {
        std::fprintf (stderr, "zr4172-idle-host: %s is no VST2 plug-in\n", path);
        ::dlclose (library);
        return 1;
    }
    effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher (effect, effSetSampleRate, 0, 0, nullptr, static_cast<float> (sampleRate));
    effect->dispatcher (effect, effSetBlockSize, 0, blockSize, nullptr, 0.0f);
    effect->dispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);

    waitForStop (signals);

    effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
    ::dlclose (library);
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    const bool vst3 = argc >= 3 && std::strcmp (argv[1], "vst3") == 0;
    const bool openWindowFirst = vst3 && argc == 4 && std::strcmp (argv[3], "--open-window") == 0;
    if (! ((vst3 && (argc == 3 || openWindowFirst)) || (argc == 3 && std::strcmp (argv[1], "vst2") == 0)))
    {
        std::fprintf (stderr, "usage: zr4172-idle-host vst3 PLUGIN [--open-window] | vst2 PLUGIN\n");
        return 2;
    }
    // Before any thread starts, so that every thread inherits the mask.
    const auto signals = blockStopSignals();
    // A harmless X error while the window opens would otherwise end the host.
    zr4172::environment::ignoreXErrors();
    return vst3 ? hostVst3 (argv[2], openWindowFirst, signals) : hostVst2 (argv[2], signals);
}
