// Strovia ZR4172 — test entry point shared by the test programs.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

#if JUCE_LINUX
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

#if JUCE_LINUX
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
   #if JUCE_LINUX
    XSetErrorHandler (ignoreXErrors);
   #endif

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    const int result = RUN_ALL_TESTS();

    const juce::File home (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
    if (home.getFileName().startsWith ("zr4172-test-home-"))
        home.deleteRecursively();
    return result;
}
