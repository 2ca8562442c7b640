// Strovia ZR4172 — test entry point shared by the test programs.
// SPDX-License-Identifier: GPL-3.0-or-later

// Compiled three ways (tests/common/CMakeLists.txt): without the framework and X, for the
// programs of the DSP code (which link the framework's core) and for the VST2 host test; for
// the window's programs, with both; and
// for the test of the framework's own loops, with X but without the framework initialised here,
// since its tests initialise and shut it down themselves as plug-in instances do.

#include <gtest/gtest.h>

#include "TemporaryHome.h"

#include <optional>
#include <string_view>

#if ZR4172_TEST_MAIN_INITIALISES_GUI
#include <juce_gui_basics/juce_gui_basics.h>
#endif
#if ZR4172_TEST_MAIN_WITH_X
#include "XErrorTrap.h"
#endif

namespace
{
/** A death test runs this program again to die in it: that run keeps the HOME of the run that
    started it, which removes it, as one that dies cannot. */
bool runsADeathTest (int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view (argv[i]).rfind ("--gtest_internal_run_death_test", 0) == 0)
            return true;
    return false;
}
} // namespace

int main (int argc, char** argv)
{
    std::optional<zr4172::environment::TemporaryHome> home;
    if (! runsADeathTest (argc, argv))
        home.emplace ("test-home");
    ::testing::InitGoogleTest (&argc, argv);

#if ZR4172_TEST_MAIN_WITH_X
    zr4172::environment::ignoreXErrors();
#endif
#if ZR4172_TEST_MAIN_INITIALISES_GUI
    const juce::ScopedJuceInitialiser_GUI framework;
#endif
    return RUN_ALL_TESTS();
}
