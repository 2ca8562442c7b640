// Strovia ZR4172 — test entry point shared by the test programs.
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

// The entry point of the programs that link only the DSP code has neither the GUI nor X.
#if ZR4172_TEST_MAIN_WITH_GUI
 #include <juce_gui_basics/juce_gui_basics.h>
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

#if ZR4172_TEST_MAIN_WITH_GUI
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

   #if ZR4172_TEST_MAIN_WITH_GUI
    XSetErrorHandler (ignoreXErrors);
    juce::ScopedJuceInitialiser_GUI juce;
   #endif
    const int result = RUN_ALL_TESTS();

    const juce::File home (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
    if (home.getFileName().startsWith ("zr4172-test-home-"))
        home.deleteRecursively();
    return result;
}
