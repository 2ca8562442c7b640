// Strovia ZR4172 — the built LV2 plug-in and its window, loaded by a few lines of host code of
// our own, so that the calls of hosts that no library host makes (options of the wrong size,
// port reports without audio running) can be made exactly.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "processor/StroviaZR4172AudioProcessor.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
const std::string bundle = ZR4172_LV2_BUNDLE;

/** URIDs as a host hands them out: one number per URI, for the whole test program. */
struct UridMap
{
    static LV2_URID map (LV2_URID_Map_Handle, const char* uri)
    {
        static std::map<std::string, LV2_URID> ids;
        const auto [entry, added] = ids.emplace (uri, static_cast<LV2_URID> (ids.size() + 1));
        return entry->second;
    }

    static LV2_URID get (const char* uri) { return map (nullptr, uri); }

    LV2_URID_Map feature { nullptr, &UridMap::map };
};

/** The bundle's port indices by symbol, read from its description. */
std::map<std::string, uint32_t> readPortIndices()
{
    const auto text = juce::File (bundle).getChildFile ("dsp.ttl").loadFileAsString().toStdString();
    std::map<std::string, uint32_t> indices;
    // Each port's statements start with its class; index and symbol come in either order.
    const std::regex portStart (R"(a lv2:(?:Input|Output)Port)");
    const std::regex index (R"(lv2:index (\d+))"), symbol (R"re(lv2:symbol "([^"]+)")re");
    std::sregex_token_iterator port (text.begin(), text.end(), portStart, -1), end;
    for (++port; port != end; ++port)
    {
        const auto body = port->str();
        std::smatch i, s;
        if (std::regex_search (body, i, index) && std::regex_search (body, s, symbol))
            indices[s[1].str()] = static_cast<uint32_t> (std::stoul (i[1].str()));
    }
    return indices;
}

/** The block length options as a host gives them: a 32-bit atom:Int as the type says, the
    8-byte atom:Int of Audacity 3.2 (its size_t), an atom:Long. */
struct BlockLengthOption
{
    const char* name;
    const char* type;
    uint32_t size;
};

constexpr BlockLengthOption blockLengthOptions[] = {
    { "Int", LV2_ATOM__Int, 4 },
    { "Int of 8 bytes", LV2_ATOM__Int, 8 },
    { "Long", LV2_ATOM__Long, 8 },
};

/** One instance of the LV2 plug-in, its ports connected and never run, and optionally its
    window in an X window of the test's own, driven as a host drives it. */
struct Lv2Instance
{
    explicit Lv2Instance (const BlockLengthOption& blockLength = blockLengthOptions[0])
    {
        library = ::dlopen ((bundle + "/libStrovia ZR4172.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return;
        const auto descriptorOf = reinterpret_cast<LV2_Descriptor_Function> (::dlsym (library, "lv2_descriptor"));
        descriptor = descriptorOf != nullptr ? descriptorOf (0) : nullptr;
        if (descriptor == nullptr)
            return;

        int32_t length32 = 8192;
        int64_t length64 = 8192;
        options = {
            LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, UridMap::get (LV2_BUF_SIZE__maxBlockLength), blockLength.size,
                                 UridMap::get (blockLength.type),
                                 blockLength.size == 4 ? static_cast<const void*> (&length32) : &length64 },
            LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
        };
        const LV2_Feature mapFeature { LV2_URID__map, &urids.feature };
        const LV2_Feature optionsFeature { LV2_OPTIONS__options, options.data() };
        const LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
        const LV2_Feature* features[] = { &mapFeature, &optionsFeature, &boundedFeature, nullptr };
        handle = descriptor->instantiate (descriptor, 48000.0, bundle.c_str(), features);
        if (handle == nullptr)
            return;

        ports = readPortIndices();
        // Every port connected, as hosts must; the atom ports to empty sequences.
        for (const auto& [symbol, index] : ports)
        {
            if (symbol == "in" || symbol == "out")
            {
                auto& buffer = symbol == "in" ? atomInBuffer : atomOutBuffer;
                auto* sequence = reinterpret_cast<LV2_Atom_Sequence*> (buffer.data());
                sequence->atom.size =
                    symbol == "in" ? sizeof (LV2_Atom_Sequence_Body) : buffer.size() - sizeof (LV2_Atom);
                sequence->atom.type = UridMap::get (LV2_ATOM__Sequence);
                descriptor->connect_port (handle, index, sequence);
            }
            else
            {
                controls[symbol] = 0.0f;
                descriptor->connect_port (handle, index,
                                          symbol.rfind ("audio_", 0) == 0 ? audio.data() : &controls[symbol]);
            }
        }
        for (int i = 0; i < zr4172::numParameters; ++i)
            controls[zr4172::parameterTable[i].id] = zr4172::parameterTable[i].defaultValue;
        descriptor->activate (handle);
    }

    ~Lv2Instance()
    {
        closeWindow();
        if (handle != nullptr)
        {
            descriptor->deactivate (handle);
            descriptor->cleanup (handle);
        }
        if (display != nullptr)
            XCloseDisplay (display);
        if (library != nullptr)
            ::dlclose (library);
    }

    bool openWindow()
    {
        const auto uiDescriptorOf = reinterpret_cast<LV2UI_DescriptorFunction> (::dlsym (library, "lv2ui_descriptor"));
        uiDescriptor = uiDescriptorOf != nullptr ? uiDescriptorOf (0) : nullptr;
        if (uiDescriptor == nullptr || (display == nullptr && (display = XOpenDisplay (nullptr)) == nullptr))
            return false;
        parent = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 400, 500, 0, 0, 0);
        XMapWindow (display, parent);
        XSync (display, False);

        const LV2_Feature mapFeature { LV2_URID__map, &urids.feature };
        const LV2_Feature instanceFeature { LV2_INSTANCE_ACCESS_URI, handle };
        const LV2_Feature parentFeature { LV2_UI__parent, reinterpret_cast<void*> (parent) };
        const LV2_Feature* features[] = { &mapFeature, &instanceFeature, &parentFeature, nullptr };
        LV2UI_Widget widget = nullptr;
        ui = uiDescriptor->instantiate (uiDescriptor, descriptor->URI, bundle.c_str(), &Lv2Instance::write, this,
                                        &widget, features);
        idle = ui != nullptr
            ? static_cast<const LV2UI_Idle_Interface*> (uiDescriptor->extension_data (LV2_UI__idleInterface))
            : nullptr;
        if (idle == nullptr)
            return false;

        // Hosts report every control port when the window opens.
        for (int i = 0; i < zr4172::numParameters; ++i)
            report (zr4172::parameterTable[i].id);
        return true;
    }

    void closeWindow()
    {
        if (ui != nullptr)
            uiDescriptor->cleanup (ui);
        ui = nullptr;
        if (parent != 0)
            XDestroyWindow (display, parent);
        parent = 0;
    }

    /** The host's own port_event for a parameter's port: the value its buffer holds, or another. */
    void report (const std::string& symbol) { report (symbol, controls.at (symbol)); }

    void report (const std::string& symbol, float value)
    {
        uiDescriptor->port_event (ui, ports.at (symbol), sizeof (float), 0, &value);
    }

    /** The host's idle calls, a frame apart, with the window's writes taken into the port
        buffers straight away. */
    void idleFor (int calls)
    {
        for (int i = 0; i < calls; ++i)
        {
            idle->idle (ui);
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
    }

    /** What the window wrote to a parameter's port, in order. */
    std::vector<float> writesTo (const std::string& symbol) const
    {
        std::vector<float> values;
        for (const auto& [index, value] : writes)
            if (index == ports.at (symbol))
                values.push_back (value);
        return values;
    }

    /** The plug-in's value of a parameter, as its saved state holds it. */
    float pluginValue (zr4172::ParameterIndex parameter)
    {
        const auto state = saveState();
        juce::MemoryBlock chunk;
        chunk.fromBase64Encoding (state);
        StroviaZR4172AudioProcessor reader;
        reader.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        return reader.getParameter (zr4172::index (parameter));
    }

    juce::String saveState()
    {
        const auto* state = static_cast<const LV2_State_Interface*> (descriptor->extension_data (LV2_STATE__interface));
        juce::String saved;
        const auto store = [] (LV2_State_Handle into, uint32_t, const void* value, size_t size, uint32_t type, uint32_t)
        {
            if (type == UridMap::get (LV2_ATOM__String))
                *static_cast<juce::String*> (into) = juce::String (static_cast<const char*> (value), size);
            return LV2_STATE_SUCCESS;
        };
        state->save (handle, store, &saved, LV2_STATE_IS_POD, nullptr);
        return saved;
    }

    void restoreState (const juce::String& saved)
    {
        const auto* state = static_cast<const LV2_State_Interface*> (descriptor->extension_data (LV2_STATE__interface));
        const auto text = saved.toStdString();
        // One property: the wrapper's state string, whatever key it asks for it by.
        const auto retrieve = [] (LV2_State_Handle from, uint32_t, size_t* size, uint32_t* type,
                                  uint32_t* flags) -> const void*
        {
            const auto& value = *static_cast<const std::string*> (from);
            *size = value.size();
            *type = UridMap::get (LV2_ATOM__String);
            *flags = LV2_STATE_IS_POD;
            return value.c_str();
        };
        state->restore (handle, retrieve, const_cast<std::string*> (&text), 0, nullptr);
    }

    static void write (LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
    {
        auto& self = *static_cast<Lv2Instance*> (controller);
        if (format == 0 && size == sizeof (float))
            self.writes.emplace_back (port, *static_cast<const float*> (buffer));
    }

    UridMap urids;
    void* library = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle handle = nullptr;
    std::array<LV2_Options_Option, 2> options {};
    std::map<std::string, uint32_t> ports;
    std::map<std::string, float> controls;
    std::array<float, 8192> audio {};
    alignas (LV2_Atom_Sequence) std::array<char, 8192> atomInBuffer {}, atomOutBuffer {};

    const LV2UI_Descriptor* uiDescriptor = nullptr;
    LV2UI_Handle ui = nullptr;
    const LV2UI_Idle_Interface* idle = nullptr;
    Display* display = nullptr;
    Window parent = 0;
    std::vector<std::pair<uint32_t, float>> writes;
};
} // namespace

TEST (Lv2Plugin, InstantiatesWithTheBlockLengthAsHostsGiveIt)
{
    for (const auto& option : blockLengthOptions)
    {
        Lv2Instance plugin (option);
        ASSERT_NE (plugin.library, nullptr) << ::dlerror();
        EXPECT_NE (plugin.handle, nullptr) << option.name;
    }
    // Without a length it cannot size its buffers, and says so by refusing.
    Lv2Instance unbounded ({ "Float", LV2_ATOM__Float, 0 });
    EXPECT_EQ (unbounded.handle, nullptr);
}

// A host whose audio is not running (Qtractor without its engine) never calls run(): a value
// typed into its controls reaches the plug-in through the window, which must not write the
// plug-in's old value back over it.
TEST (Lv2Plugin, AHostsPortChangeReachesThePluginAndIsNotWrittenBack)
{
    using zr4172::ParameterIndex;
    Lv2Instance plugin;
    ASSERT_NE (plugin.handle, nullptr);
    // Typed while the window was closed: taken when the window opens and hears of it.
    plugin.controls["feedback"] = 0.2f;
    ASSERT_TRUE (plugin.openWindow());
    plugin.idleFor (5);
    EXPECT_FLOAT_EQ (plugin.pluginValue (ParameterIndex::feedback), 0.2f);

    const struct
    {
        const char* symbol;
        ParameterIndex parameter;
        float value;
    } typed[] = { { "depth", ParameterIndex::depth, 0.3f },
                  { "mix", ParameterIndex::mix, 0.9f },
                  { "stereo", ParameterIndex::stereo, 1.0f } };
    for (const auto& change : typed)
    {
        // As Qtractor does: the buffer first, then the report, twice.
        plugin.controls[change.symbol] = change.value;
        plugin.report (change.symbol);
        plugin.idleFor (2);
        plugin.report (change.symbol);
        plugin.idleFor (8);
        EXPECT_FLOAT_EQ (plugin.pluginValue (change.parameter), change.value) << change.symbol;
    }
    for (const auto* symbol : { "feedback", "depth", "mix", "stereo" })
        EXPECT_TRUE (plugin.writesTo (symbol).empty()) << symbol << " written back";

    // A report the buffer has left behind is late: the value the buffer holds stands.
    plugin.controls["depth"] = 0.6f;
    plugin.report ("depth", 0.45f);
    plugin.idleFor (3);
    EXPECT_FLOAT_EQ (plugin.pluginValue (ParameterIndex::depth), 0.3f);
    plugin.report ("depth");
    plugin.idleFor (3);
    EXPECT_FLOAT_EQ (plugin.pluginValue (ParameterIndex::depth), 0.6f);
    EXPECT_TRUE (plugin.writesTo ("depth").empty());
}

// The other way round: a change the plug-in makes itself (restored state, a program) still
// reaches the host's ports through the window, and the host's echo of it changes nothing.
TEST (Lv2Plugin, ThePluginsOwnChangesReachTheHostAndTheirEchoChangesNothing)
{
    using zr4172::ParameterIndex;
    Lv2Instance source;
    ASSERT_NE (source.handle, nullptr);
    source.controls["depth"] = 0.85f;
    ASSERT_TRUE (source.openWindow());
    source.idleFor (3);
    const auto saved = source.saveState();

    Lv2Instance plugin;
    ASSERT_NE (plugin.handle, nullptr);
    ASSERT_TRUE (plugin.openWindow());
    plugin.idleFor (3);
    plugin.restoreState (saved);
    plugin.idleFor (5);
    ASSERT_EQ (plugin.writesTo ("depth"), std::vector<float> { 0.85f });

    // Qtractor takes the write into the buffer a tick later, then the host reports it back.
    plugin.controls["depth"] = 0.85f;
    plugin.report ("depth");
    plugin.idleFor (5);
    EXPECT_FLOAT_EQ (plugin.pluginValue (ParameterIndex::depth), 0.85f);
    EXPECT_EQ (plugin.writesTo ("depth"), std::vector<float> { 0.85f });
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
