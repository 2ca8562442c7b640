// Strovia ZR4172 — test entry point shared by the test programs.
// SPDX-License-Identifier: GPL-3.0-or-later

// Compiled three ways (tests/common/CMakeLists.txt): for the programs that link only the DSP
// code, with neither X nor the GUI; for the window's programs, with both; and for the test of
// the framework's own loops, with X but without the framework initialised here, since its
// tests initialise and shut it down themselves as plug-in instances do.

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

#if ZR4172_TEST_MAIN_INITIALISES_GUI
#include <juce_gui_basics/juce_gui_basics.h>
#endif
#if ZR4172_TEST_MAIN_WITH_X
#include <X11/Xlib.h>
#endif

namespace
{
/** Tests must never see the real user's documents or plug-in folders. */
void useTemporaryHome()
{
    char pattern[] = "/tmp/zr4172-test-home-XXXXXX";
    if (const char* home = ::mkdtemp (pattern))
    {
        ::setenv ("HOME", home, 1);
        ::setenv ("XDG_CONFIG_HOME", (std::string (home) + "/.config").c_str(), 1);
        ::unsetenv ("XDG_DOCUMENTS_DIR");
    }
}

#if ZR4172_TEST_MAIN_WITH_X
/** JUCE installs a forgiving X error handler only in standalone apps; without one a harmless
    X protocol error under Xvfb would end the test program. */
int ignoreXErrors (Display*, XErrorEvent*)
{
    return 0;
}
#endif
} // namespace

int main (int argc, char** argv)
{
    useTemporaryHome();
    ::testing::InitGoogleTest (&argc, argv);

#if ZR4172_TEST_MAIN_WITH_X
    XSetErrorHandler (ignoreXErrors);
#endif
#if ZR4172_TEST_MAIN_INITIALISES_GUI
    juce::ScopedJuceInitialiser_GUI juce;
#endif
    const int result = RUN_ALL_TESTS();

    const juce::File home (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
    if (home.getFileName().startsWith ("zr4172-test-home-"))
        home.deleteRecursively();
    return result;
}
