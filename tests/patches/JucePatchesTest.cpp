// Strovia ZR4172 — the framework's loops that patches/juce changes still deliver.
// SPDX-License-Identifier: GPL-3.0-or-later

// The plug-in message thread, which now sleeps until there is work, still hands over messages
// posted from other threads, timers (also once the timer thread, left without any, sleeps) and
// X events, gives the loop to a host and takes it back, and ends at once when its last user
// goes; a window whose vertical-blank timer stops while nothing needs painting still gets a
// repaint requested while idle onto the screen and still serves vblank listeners. The message
// thread is the wrappers' own class, compiled here from the patched module as the plug-ins
// compile it, and each test holds it as a plug-in instance does, together with the framework's
// initialiser, so that the last instance to go shuts the framework down; the window is served
// by that thread, as in a plug-in. Hence the shared test main without its initialiser
// (zr4172_test_main_uninitialised).

#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// Last: Xlib's macros clash with the framework's names.
#include "ScreenReader.h"
#include "XErrorTrap.h"
#include <X11/extensions/Xrender.h>

namespace
{
/** The bound of every wait: a loop that delivers needs a tiny part of it, one that sleeps for
    good never gets there. */
constexpr int patienceMs = 10000;

/** Something that happened on some thread, told to the test's thread. */
struct Signal
{
    juce::WaitableEvent event { true };
    std::atomic<bool> done { false };
    std::atomic<juce::Thread*> thread { nullptr };
    std::atomic<int> count { 0 };

    void set()
    {
        thread = juce::Thread::getCurrentThread();
        done = true;
        event.signal();
    }

    bool wait() { return event.wait (patienceMs); }
};

/** Posts `fn` to the message thread and waits until it has run; false if it did not run. */
bool onMessageThread (std::function<void()> fn)
{
    auto done = std::make_shared<Signal>();
    juce::MessageManager::callAsync (
        [fn = std::move (fn), done]
        {
            fn();
            done->set();
        });
    return done->wait();
}

/** Posts a message from a thread of its own; the signal says where it was handled. */
std::shared_ptr<Signal> postFromAnotherThread()
{
    auto handled = std::make_shared<Signal>();
    std::thread ([handled] { juce::MessageManager::callAsync ([handled] { handled->set(); }); }).join();
    return handled;
}

/** Runs `fn` on a thread of its own. If it has not returned within the bound, the loop it
    waits for sleeps for good: the test program ends there with a message, as waiting on would
    hang it. */
void mustReturn (const char* what, std::function<void()> fn)
{
    auto done = std::make_shared<Signal>();
    std::thread (
        [fn = std::move (fn), done]
        {
            fn();
            done->set();
        })
        .detach();
    if (! done->wait())
    {
        std::fprintf (stderr, "%s did not return within %d ms: the thread waits for ever\n", what, patienceMs);
        std::_Exit (1);
    }
}

/** What every wrapper's plug-in instance holds: the framework, then the message thread. */
struct PluginInstance
{
    juce::ScopedJuceInitialiser_GUI framework;
    juce::SharedResourcePointer<juce::MessageThread> messageThread;
};

class PluginMessageThread : public ::testing::Test
{
protected:
    void TearDown() override
    {
        mustReturn ("Unloading the last instance", [this] { instance.reset(); });
    }

    juce::Thread* messageThread() const { return &instance->messageThread.get(); }

    std::unique_ptr<PluginInstance> instance = std::make_unique<PluginInstance>();
};

/** A coloured square window, painted with whatever colour it holds. */
class Swatch : public juce::Component
{
public:
    Swatch()
    {
        setOpaque (true);
        setBounds (200, 200, 120, 120);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (argb.load())); }

    std::atomic<juce::uint32> argb { juce::Colours::red.getARGB() };
};

/** Waits (bounded) until the pixel of the screen shows `colour`. */
bool shows (const screen::ScreenReader& reader, juce::Point<int> p, juce::Colour colour)
{
    for (int waited = 0; waited < patienceMs; waited += 20)
    {
        if (reader.pixelAt (p) == colour)
            return true;
        juce::Thread::sleep (20);
    }
    return false;
}

/** Long enough for a window to have painted, let go of its back buffer and stopped its timer. */
void restUntilIdle()
{
    juce::Thread::sleep (5000);
}
} // namespace

TEST_F (PluginMessageThread, HandsOverMessagesPostedFromOtherThreads)
{
    // Several rounds, the loop falling asleep between them.
    for (int round = 0; round < 3; ++round)
    {
        const auto handled = postFromAnotherThread();
        ASSERT_TRUE (handled->wait()) << "round " << round;
        EXPECT_EQ (handled->thread.load(), messageThread()) << "round " << round;
        juce::Thread::sleep (200);
    }
}

TEST_F (PluginMessageThread, FiresTimers)
{
    struct CountingTimer : juce::Timer
    {
        explicit CountingTimer (std::shared_ptr<Signal> s) : signal (std::move (s)) {}

        void timerCallback() override
        {
            if (++signal->count == 3)
            {
                stopTimer();
                signal->set();
            }
        }

        std::shared_ptr<Signal> signal;
    };

    // The second timer starts after the first has stopped, when the timer thread has none left
    // and sleeps until it gets one.
    for (int phase = 0; phase < 2; ++phase)
    {
        auto fired = std::make_shared<Signal>();
        std::unique_ptr<CountingTimer> timer;
        ASSERT_TRUE (onMessageThread (
            [&]
            {
                timer = std::make_unique<CountingTimer> (fired);
                timer->startTimer (30);
            }));
        ASSERT_TRUE (fired->wait()) << "phase " << phase << ": fired " << fired->count.load() << " times";
        EXPECT_EQ (fired->thread.load(), messageThread());
        EXPECT_TRUE (onMessageThread ([&] { timer.reset(); }));
        juce::Thread::sleep (300);
    }
}

// A host that drives the event loop itself (an LV2 UI, a VST2 editor) stops the thread while it
// does and starts it again afterwards; a thread asleep in poll() must notice both.
TEST_F (PluginMessageThread, GivesTheLoopToAHostAndTakesItBack)
{
    {
        std::unique_ptr<juce::HostDrivenEventLoop> hostLoop;
        mustReturn ("Stopping the message thread for a host",
                    [&] { hostLoop = std::make_unique<juce::HostDrivenEventLoop>(); });
        EXPECT_FALSE (instance->messageThread->isRunning());

        // The loop's thread is this one now; a posted message waits for the host's turn.
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        const auto handled = postFromAnotherThread();
        for (int turn = 0; turn < patienceMs / 10 && ! handled->done; ++turn)
        {
            hostLoop->processPendingEvents();
            juce::Thread::sleep (10);
        }
        ASSERT_TRUE (handled->wait());
        EXPECT_EQ (handled->thread.load(), nullptr) << "handled on the host's (main) thread";

        mustReturn ("Restarting the message thread", [&] { hostLoop.reset(); });
    }

    EXPECT_TRUE (instance->messageThread->isRunning());
    const auto handled = postFromAnotherThread();
    ASSERT_TRUE (handled->wait());
    EXPECT_EQ (handled->thread.load(), messageThread());
}

// Every plug-in instance holds the thread; the last one to go stops it and shuts the framework
// down. Twenty rounds of two instances loaded and unloaded, a message handed over in between.
TEST_F (PluginMessageThread, EndsAtOnceWhenItsLastUserGoesAndStartsAgain)
{
    for (int round = 0; round < 20; ++round)
    {
        auto second = std::make_unique<PluginInstance>();
        EXPECT_EQ (&second->messageThread.get(), messageThread()) << "instances share one thread";
        mustReturn ("Unloading one of two instances", [&] { second.reset(); });

        const auto handled = postFromAnotherThread();
        ASSERT_TRUE (handled->wait()) << "round " << round;
        EXPECT_EQ (handled->thread.load(), messageThread());

        mustReturn ("Unloading the last instance", [this] { instance.reset(); });
        instance = std::make_unique<PluginInstance>();
    }
}

// A window served by the plug-in message thread: its first paint, a vblank listener added and a
// repaint requested after it went idle all get through.
TEST_F (PluginMessageThread, AnIdleWindowStillPaintsAndServesVBlankListeners)
{
    const screen::ScreenReader reader;
    ASSERT_TRUE (reader.isOpen()) << "needs a display";

    std::unique_ptr<Swatch> swatch;
    ASSERT_TRUE (onMessageThread (
        [&]
        {
            swatch = std::make_unique<Swatch>();
            swatch->addToDesktop (0);
            swatch->setVisible (true);
        }));
    const auto centre = swatch->getBounds().getCentre();
    EXPECT_TRUE (shows (reader, centre, juce::Colours::red)) << "first paint";

    restUntilIdle();
    auto blanks = std::make_shared<Signal>();
    std::unique_ptr<juce::VBlankAttachment> attachment;
    ASSERT_TRUE (onMessageThread (
        [&]
        {
            attachment = std::make_unique<juce::VBlankAttachment> (swatch.get(),
                                                                   [blanks]
                                                                   {
                                                                       if (++blanks->count == 3)
                                                                           blanks->set();
                                                                   });
        }));
    EXPECT_TRUE (blanks->wait()) << "vblank callbacks: " << blanks->count.load();
    EXPECT_TRUE (onMessageThread ([&] { attachment.reset(); }));

    restUntilIdle();
    swatch->argb = juce::Colours::blue.getARGB();
    ASSERT_TRUE (onMessageThread ([&] { swatch->repaint(); }));
    EXPECT_TRUE (shows (reader, centre, juce::Colours::blue)) << "a repaint requested while idle";

    EXPECT_TRUE (onMessageThread ([&] { swatch.reset(); }));
}

namespace
{
/** Requests naming a window that is gone: one awaiting a reply and one that does not, of the
    core protocol, and one of an extension, whose error has a code of the extension's own (the
    render extension, asked to free the window as a picture). Three errors. */
void requestsForAGoneWindow (Display* display, ::Window gone)
{
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, gone, &root, &parent, &children, &count) != 0 && children != nullptr)
        XFree (children);
    XMapWindow (display, gone);
    XRenderFreePicture (display, gone);
    XSync (display, False);
}
} // namespace

// In a plug-in the process's X error handler is the host's, and GTK hosts end the process in
// it. Errors of the framework's own connection (a request naming a window the host destroyed
// a moment ago, of the core protocol or of an extension) never reach it, whatever handler the
// host's toolkit has put in place since the framework opened its connection; the host's own
// errors still do.
TEST_F (PluginMessageThread, ErrorsOfTheFrameworksConnectionNeverReachTheHostsHandler)
{
    std::unique_ptr<Swatch> swatch;
    Display* framework = nullptr;
    ::Window gone = 0;
    bool hasRender = false;
    ASSERT_TRUE (onMessageThread (
        [&]
        {
            swatch = std::make_unique<Swatch>();
            swatch->addToDesktop (0);
            framework = juce::XWindowSystem::getInstance()->getDisplay();
            gone = XCreateSimpleWindow (framework, DefaultRootWindow (framework), 0, 0, 10, 10, 0, 0, 0);
            XDestroyWindow (framework, gone);
            XSync (framework, False);
            int renderEvents = 0, renderErrors = 0;
            hasRender = XRenderQueryExtension (framework, &renderEvents, &renderErrors);
        }));
    ASSERT_NE (framework, nullptr) << "needs a display";
    ASSERT_TRUE (hasRender) << "needs the render extension";

    const zr4172::environment::XErrorCount errorsSeenByTheHost;
    ASSERT_TRUE (onMessageThread (
        [&]
        {
            requestsForAGoneWindow (framework, gone);
            swatch->setVisible (true);
            swatch->toFront (true);
        }));
    EXPECT_TRUE (onMessageThread ([] {})) << "the framework's loop still runs";
    EXPECT_EQ (errorsSeenByTheHost.errors(), 0) << "errors of the framework's connection";

    auto* host = XOpenDisplay (nullptr);
    ASSERT_NE (host, nullptr);
    requestsForAGoneWindow (host, gone);
    XCloseDisplay (host);
    EXPECT_EQ (errorsSeenByTheHost.errors(), 3) << "the host's own errors go to its handler";
    EXPECT_TRUE (onMessageThread ([&] { swatch.reset(); }));
}
