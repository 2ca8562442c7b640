// Strovia ZR4172 — the built VST2 plug-in, loaded by a few lines of host code of our own
// against the fst headers.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/PluginIdentity.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using PluginMain = AEffect* (*) (audioMasterCallback);

// The host's half of the conversation: version 2400 (VST 2.4), a fixed sample rate and block size,
// and 0 for every other opcode, including any the plug-in asks that this host does not know.
t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void* const, float)
{
    switch (opcode)
    {
        case audioMasterVersion: return 2400;
        case audioMasterGetSampleRate: return 48000;
        case audioMasterGetBlockSize: return 256;
        default: return 0;
    }
}

// Reads a string the plug-in writes through the pointer argument; because the buffer starts
// zeroed, an opcode that writes nothing yields an empty string.
std::string dispatchString (AEffect* effect, int opcode, int index = 0)
{
    char text[256] = {};
    effect->dispatcher (effect, opcode, index, 0, text, 0.0f);
    return text;
}

// Packs four characters with the first in the top byte, the way VST unique IDs are formed: "abcd"
// gives 0x61626364.
constexpr int fourCharCode (const char code[5])
{
    return (code[0] << 24) | (code[1] << 16) | (code[2] << 8) | code[3];
}

// Each test gets a freshly loaded library and an opened effect; TearDown checks each pointer, so
// it still closes and unloads whatever SetUp got before a failed assertion.
struct Vst2Plugin : ::testing::Test
{
    void SetUp() override
    {
        // RTLD_NOW resolves every symbol at load, so a missing one fails here with dlerror's text;
        // RTLD_LOCAL keeps the plug-in's symbols out of the global namespace.
        library = ::dlopen (ZR4172_VST2_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (library, nullptr) << ::dlerror();
        auto entry = reinterpret_cast<PluginMain> (::dlsym (library, "VSTPluginMain"));
        ASSERT_NE (entry, nullptr);
        effect = entry (hostCallback);
        ASSERT_NE (effect, nullptr);
        // effOpen comes before any other dispatch, as a VST2 host must send it.
        effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
    }

    void TearDown() override
    {
        // The effect is closed before dlclose, because its code lives in the library.
        if (effect != nullptr)
            effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
        if (library != nullptr)
            ::dlclose (library);
    }

    void* library = nullptr;
    AEffect* effect = nullptr;
};
} // namespace

TEST_F (Vst2Plugin, DeclaresItsIdentity)
{
    EXPECT_EQ (effect->magic, kEffectMagic);
    EXPECT_EQ (effect->uniqueID, fourCharCode ("Vzr4"));
    EXPECT_EQ (effect->version, 101);
    EXPECT_EQ (effect->numParams, 10);
    EXPECT_EQ (effect->numPrograms, 12);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
    EXPECT_NE (effect->flags & effFlagsProgramChunks, 0) << "state travels as chunks";
    EXPECT_NE (effect->flags & effFlagsHasEditor, 0);
    EXPECT_NE (effect->flags & effFlagsCanReplacing, 0);
    EXPECT_EQ (effect->flags & effFlagsIsSynth, 0);

    EXPECT_EQ (dispatchString (effect, effGetEffectName), "Strovia ZR4172");
    EXPECT_EQ (dispatchString (effect, effGetVendorString), "Varnok");
    EXPECT_EQ (dispatchString (effect, effGetProductString), "Strovia ZR4172");
    // The framework answers the vendor-version query with its own encoding of the version.
    EXPECT_EQ (effect->dispatcher (effect, effGetVendorVersion, 0, 0, nullptr, 0.0f), zr4172::identity::versionHex);
    EXPECT_EQ (dispatchString (effect, effGetParamName, 1), "phaserType");
    // Index 11 is the last of the 12 programs.
    EXPECT_EQ (dispatchString (effect, effGetProgramNameIndexed, 11), "Init");

    char receiveMidi[] = "receiveVstMidiEvent";
    // effCanDo answers 1 for yes, -1 for no and 0 for don't know, so anything up to 0 means the
    // plug-in does not claim MIDI input.
    EXPECT_LE (effect->dispatcher (effect, effCanDo, 0, 0, receiveMidi, 0.0f), 0);
}

TEST_F (Vst2Plugin, ProcessesAndExchangesChunks)
{
    // Rate and block size are set before mains on, the order a host keeps for a stopped plug-in.
    effect->dispatcher (effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher (effect, effSetBlockSize, 0, 256, nullptr, 0.0f);
    effect->dispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);

    std::vector<float> inL (256), inR (256), outL (256), outR (256);
    // A 0.5-amplitude sine at 0.05 rad per sample, about two periods in 256 samples; the sum of
    // |input| is about 256 × 0.5 × 2/π ≈ 81, so the threshold of 1.0 only rules out silent output.
    for (int i = 0; i < 256; ++i)
        inL[static_cast<size_t> (i)] = inR[static_cast<size_t> (i)] = 0.5f * std::sin (0.05f * static_cast<float> (i));
    float* inputs[] = { inL.data(), inR.data() };
    float* outputs[] = { outL.data(), outR.data() };
    effect->processReplacing (effect, inputs, outputs, 256);

    double energy = 0.0;
    for (const float s : outL)
    {
        ASSERT_TRUE (std::isfinite (s));
        energy += std::abs (s);
    }
    EXPECT_GT (energy, 1.0);

    effect->setParameter (effect, 4, 0.25f);
    void* chunk = nullptr;
    // effGetChunk returns the size and writes a pointer to the plug-in's own bytes into chunk;
    // they are copied so that the later restore does not rest on that buffer.
    const auto size = effect->dispatcher (effect, effGetChunk, 0, 0, &chunk, 0.0f);
    ASSERT_GT (size, 100);
    const std::vector<char> saved (static_cast<const char*> (chunk), static_cast<const char*> (chunk) + size);
    EXPECT_NE (std::string (saved.begin(), saved.end()).find ("varnokPatch"), std::string::npos);

    // The parameter is moved away from 0.25, so a working effSetChunk is the only way back to it.
    effect->setParameter (effect, 4, 0.75f);
    effect->dispatcher (effect, effSetChunk, 0, size, const_cast<char*> (saved.data()), 0.0f);
    EXPECT_FLOAT_EQ (effect->getParameter (effect, 4), 0.25f);

    effect->dispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);
}

// A host must switch the plug-in off to change its sample rate or block size. One that sends a
// new rate to a running plug-in (Audacity applying an effect at the project's rate to the
// instance its dialog prepared at 44.1 kHz) hears the plug-in as one prepared at that rate.
TEST_F (Vst2Plugin, ANewRateOrBlockSizeWhileRunningIsTakenAtOnce)
{
    // A second instance from the same loaded library serves as the reference: it is prepared the
    // usual way at the rate and block size the first one is switched to.
    auto entry = reinterpret_cast<PluginMain> (::dlsym (library, "VSTPluginMain"));
    AEffect* prepared = entry (hostCallback);
    ASSERT_NE (prepared, nullptr);
    prepared->dispatcher (prepared, effOpen, 0, 0, nullptr, 0.0f);

    const auto start = [] (AEffect* plugin, float rate, int blockSize)
    {
        plugin->dispatcher (plugin, effSetSampleRate, 0, 0, nullptr, rate);
        plugin->dispatcher (plugin, effSetBlockSize, 0, blockSize, nullptr, 0.0f);
        plugin->dispatcher (plugin, effMainsChanged, 0, 1, nullptr, 0.0f);
        plugin->dispatcher (plugin, effStartProcess, 0, 0, nullptr, 0.0f);
    };
    // The fixture's effect runs at 44.1 kHz with 8192-sample blocks and then gets 48 kHz and 512
    // samples without mains off, which is the case under test.
    start (effect, 44100.0f, 8192);
    effect->dispatcher (effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher (effect, effSetBlockSize, 0, 512, nullptr, 0.0f);
    start (prepared, 48000.0f, 512);

    // A fast, deep sweep, whose notches sit elsewhere at another rate.
    for (auto* plugin : { effect, prepared })
    {
        // Both instances get the same parameter values, so only the way each was prepared differs.
        plugin->setParameter (plugin, 2, 0.9f);
        plugin->setParameter (plugin, 4, 1.0f);
        plugin->setParameter (plugin, 5, 0.9f);
    }

    std::vector<float> in (512), outL (512), outR (512), expectedL (512), expectedR (512);
    // 40 blocks of 512 samples, the phase continuing across blocks through block * 512 + i, with
    // the same signal fed to both channels of both instances.
    for (int block = 0; block < 40; ++block)
    {
        for (int i = 0; i < 512; ++i)
            in[static_cast<size_t> (i)] = 0.5f * std::sin (0.031f * static_cast<float> (block * 512 + i));
        float* inputs[] = { in.data(), in.data() };
        float* outputs[] = { outL.data(), outR.data() };
        float* expected[] = { expectedL.data(), expectedR.data() };
        effect->processReplacing (effect, inputs, outputs, 512);
        prepared->processReplacing (prepared, inputs, expected, 512);
        // Vectors compare element by element with exact float equality, so each sample must match
        // the reference's bit for bit.
        ASSERT_EQ (outL, expectedL) << "block " << block;
        ASSERT_EQ (outR, expectedR) << "block " << block;
    }

    for (auto* plugin : { effect, prepared })
        plugin->dispatcher (plugin, effMainsChanged, 0, 0, nullptr, 0.0f);
    // Only the reference is closed here; TearDown closes the fixture's effect.
    prepared->dispatcher (prepared, effClose, 0, 0, nullptr, 0.0f);
}

// A VST2 host closing the plug-in stops its message thread, which sleeps until it has work: the
// close must wake it and return, each of eight times the library is loaded and unloaded.
TEST (Vst2Library, LoadsAndUnloadsRepeatedly)
{
    // Each round opens its own handle, creates and opens a new effect, and unloads the library
    // again, so any close that hangs or an unload that leaves the next load broken shows up within
    // eight rounds.
    for (int round = 0; round < 8; ++round)
    {
        void* library = ::dlopen (ZR4172_VST2_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (library, nullptr) << ::dlerror();
        auto entry = reinterpret_cast<PluginMain> (::dlsym (library, "VSTPluginMain"));
        ASSERT_NE (entry, nullptr);
        AEffect* effect = entry (hostCallback);
        ASSERT_NE (effect, nullptr) << "round " << round;
        effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
        EXPECT_EQ (dispatchString (effect, effGetEffectName), "Strovia ZR4172") << "round " << round;
        // Close comes before dlclose because the effect's code is unmapped with the library.
        effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
        ::dlclose (library);
    }
}
