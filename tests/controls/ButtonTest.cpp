// Strovia ZR4172 — the film-strip buttons: the frame for every state, disabled drawing, and
// clicks without a strip.
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StripProbe.h"
#include "controls/VarnokButtons.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zr4172;
using zr4172::test::makeStrip;

namespace
{
// The four button classes under test; the first two use two-frame strips and the last two
// four-frame strips (see framesOf).
enum class Kind
{
    twoState,
    kick,
    fourState,
    footswitch
};

// Gives the class name for each kind so that a failed expectation says which button it was about.
const char* nameOf (Kind kind)
{
    switch (kind)
    {
        case Kind::twoState: return "Varnok2StateButton";
        case Kind::kick: return "Varnok2StateKickButton";
        case Kind::fourState: return "Varnok4StateButton";
        case Kind::footswitch: return "Varnok4StateButton3PDT";
    }
    // Reached only by a value outside the four kinds; the empty name then just leaves the message
    // shorter.
    return "";
}

// Frames in each kind's strip: 2 for twoState and kick, 4 for fourState and footswitch; makeButton
// and drawnFrame both rely on this count.
int framesOf (Kind kind)
{
    return kind == Kind::twoState || kind == Kind::kick ? 2 : 4;
}

// Builds a button already sized and visible, so that it has an area to paint into and can be
// snapshotted without a parent.
template <typename ButtonClass>
std::unique_ptr<juce::Button> makeShown (const char* name, const juce::Image& strip)
{
    auto button = std::make_unique<ButtonClass> (name);
    button->setFilmStrip (strip);
    button->setBounds (0, 0, 90, 99);
    button->setVisible (true);
    return button;
}

/** A button of the kind with a distinguishable strip (or none), 90 × 99 like the footswitch. */
std::unique_ptr<juce::Button> makeButton (Kind kind, bool withStrip)
{
    // With withStrip false the strip is a null image, which the no-strip tests rely on to check
    // that nothing is drawn.
    const auto strip = withStrip ? makeStrip (90, 99, framesOf (kind)) : juce::Image();
    switch (kind)
    {
        case Kind::twoState: return makeShown<Varnok2StateButton> ("syncButton_", strip);
        case Kind::kick: return makeShown<Varnok2StateKickButton> ("fileButton_", strip);
        case Kind::fourState: return makeShown<Varnok4StateButton> ("fourState_", strip);
        case Kind::footswitch: return makeShown<Varnok4StateButton3PDT> ("bypassButton_", strip);
    }
    // Unreachable for the four kinds; callers dereference the result without checking it.
    return {};
}

const Kind allKinds[] = { Kind::twoState, Kind::kick, Kind::fourState, Kind::footswitch };

// Counts buttonClicked calls, so a test can tell a click was reported even when nothing is drawn.
struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

void click (juce::Button& button)
{
    const auto centre = button.getLocalBounds().getCentre().toFloat();
    // Through the public base: the framework delivers mouse events to a component this way.
    auto& component = static_cast<juce::Component&> (button);
    // Down first, then up, both at the centre, so the button sees one full press and release
    // inside its bounds.
    component.mouseDown (zr4172::test::mouseEventAt (button, centre, centre, false));
    component.mouseUp (zr4172::test::mouseEventAt (button, centre, centre, false));
}
} // namespace

TEST (VarnokButtons, FrameForEveryToggleOverAndDownCombination)
{
    using State = juce::Button::ButtonState;
    struct Case
    {
        Kind kind;
        bool toggles;
        bool on;
        State state;
        int frame;
    };
    constexpr auto normal = juce::Button::buttonNormal;
    constexpr auto over = juce::Button::buttonOver;
    constexpr auto down = juce::Button::buttonDown;
    // Each row gives the kind, whether clicking toggles it, its toggle state, its mouse state and
    // the frame expected; for example a toggling fourState that is on shows frame 3 when normal
    // but frame 2 when hovered or pressed, while a momentary twoState shows frame 1 only while
    // pressed.
    const Case cases[] = {
        { Kind::twoState, true, false, normal, 0 },   { Kind::twoState, true, false, over, 0 },
        { Kind::twoState, true, false, down, 0 },     { Kind::twoState, true, true, normal, 1 },
        { Kind::twoState, true, true, over, 1 },      { Kind::twoState, true, true, down, 1 },
        { Kind::twoState, false, false, normal, 0 },  { Kind::twoState, false, false, over, 0 },
        { Kind::twoState, false, false, down, 1 },    { Kind::twoState, false, true, normal, 0 },

        { Kind::kick, false, false, normal, 0 },      { Kind::kick, false, false, over, 0 },
        { Kind::kick, false, false, down, 1 },        { Kind::kick, false, true, normal, 0 },
        { Kind::kick, true, true, normal, 0 },        { Kind::kick, true, true, down, 1 },

        { Kind::fourState, true, false, normal, 0 },  { Kind::fourState, true, false, over, 1 },
        { Kind::fourState, true, false, down, 1 },    { Kind::fourState, true, true, normal, 3 },
        { Kind::fourState, true, true, over, 2 },     { Kind::fourState, true, true, down, 2 },
        { Kind::fourState, false, false, normal, 0 }, { Kind::fourState, false, false, over, 1 },
        { Kind::fourState, false, false, down, 2 },   { Kind::fourState, false, true, normal, 0 },

        { Kind::footswitch, true, false, normal, 0 }, { Kind::footswitch, true, false, over, 0 },
        { Kind::footswitch, true, false, down, 1 },   { Kind::footswitch, true, true, normal, 2 },
        { Kind::footswitch, true, true, over, 2 },    { Kind::footswitch, true, true, down, 3 },
        { Kind::footswitch, false, false, down, 0 },  { Kind::footswitch, false, true, over, 0 },
        { Kind::footswitch, false, true, down, 0 },
    };

    for (const auto& c : cases)
    {
        // A fresh button for each row, so no row inherits state from the one before.
        auto button = makeButton (c.kind, true);
        button->setClickingTogglesState (c.toggles);
        button->setToggleState (c.on, juce::dontSendNotification);
        button->setState (c.state);
        // The rows cover both clicking modes on purpose: the same toggle and mouse state can
        // select different frames, e.g. a momentary twoState that is on still shows frame 0.
        EXPECT_EQ (zr4172::test::drawnFrame (*button, framesOf (c.kind)), c.frame)
            << nameOf (c.kind) << (c.toggles ? " toggling" : " momentary") << (c.on ? " on" : " off") << " state "
            << (int) c.state;
    }
}

TEST (VarnokButtons, ConstructedToggling)
{
    // Only the kick button starts without clicking-toggles-state; the other three start toggling.
    for (auto kind : allKinds)
        EXPECT_EQ (makeButton (kind, true)->getClickingTogglesState(), kind != Kind::kick) << nameOf (kind);
}

TEST (VarnokButtons, DisabledFourStateButtonsDrawAtFortyPercent)
{
    // 0.4 of full opacity, as the software renderer stores it.
    constexpr int dimmed = 102;
    struct Case
    {
        Kind kind;
        int enabledAlpha;
        int disabledAlpha;
    };
    // Only the two four-state kinds dim when disabled; the two-state kinds keep full alpha either
    // way.
    const Case cases[] = { { Kind::fourState, 255, dimmed },
                           { Kind::footswitch, 255, dimmed },
                           { Kind::twoState, 255, 255 },
                           { Kind::kick, 255, 255 } };
    for (const auto& c : cases)
    {
        juce::Component parent;
        parent.setBounds (0, 0, 200, 200);
        auto button = makeButton (c.kind, true);
        parent.addAndMakeVisible (*button);
        // Samples one pixel near the middle of the 90 × 99 button, where the test strip is opaque
        // when drawn at full strength.
        const auto alpha = [&button] { return (int) zr4172::test::snapshot (*button).getPixelAt (45, 50).getAlpha(); };

        EXPECT_NEAR (alpha(), c.enabledAlpha, 1) << nameOf (c.kind);
        button->setEnabled (false);
        EXPECT_NEAR (alpha(), c.disabledAlpha, 1) << nameOf (c.kind) << " disabled";
        button->setEnabled (true);
        // Disabling the parent instead of the button must dim it just the same, and re-enabling
        // must restore full alpha.
        parent.setEnabled (false);
        EXPECT_NEAR (alpha(), c.disabledAlpha, 1) << nameOf (c.kind) << " under a disabled parent";
        parent.setEnabled (true);
        EXPECT_NEAR (alpha(), c.enabledAlpha, 1) << nameOf (c.kind) << " enabled again";
        // Detaches the button from the stack-allocated parent before the next iteration builds a
        // new pair.
        parent.removeChildComponent (button.get());
    }
}

TEST (VarnokButtons, WithoutAStripDrawNothingButStillClick)
{
    for (auto kind : allKinds)
    {
        auto button = makeButton (kind, false);
        ClickCounter counter;
        button->addListener (&counter);
        for (auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
        {
            // Every mouse state is checked, since a missing strip must not make any frame appear.
            button->setState (state);
            EXPECT_TRUE (zr4172::test::drewNothing (*button)) << nameOf (kind);
        }
        button->setState (juce::Button::buttonNormal);

        click (*button);
        EXPECT_EQ (counter.clicks, 1) << nameOf (kind);
        // The first click turns toggling kinds on; the kick button reports the click but stays
        // off.
        EXPECT_EQ (button->getToggleState(), kind != Kind::kick) << nameOf (kind);
        click (*button);
        EXPECT_EQ (counter.clicks, 2) << nameOf (kind);
        // The second click turns the toggling kinds back off, so every kind ends off.
        EXPECT_FALSE (button->getToggleState()) << nameOf (kind);
        button->removeListener (&counter);
    }
}

TEST (VarnokButtons, FrameSizeFollowsTheStripAndANullStripDrawsNothing)
{
    Varnok4StateButton button ("fourState_");
    // Before any strip is set the frame size is zero.
    EXPECT_EQ (button.getFrameWidth(), 0);
    EXPECT_EQ (button.getFrameHeight(), 0);

    button.setFilmStrip (makeStrip (90, 99, 4));
    // The frame size follows the strip given: 90 wide and 99 high, as passed to makeStrip.
    EXPECT_EQ (button.getFrameWidth(), 90);
    EXPECT_EQ (button.getFrameHeight(), 99);

    // Bounds are set so that drawing has an area to fill; the null strip must still leave it
    // empty.
    button.setBounds (0, 0, 90, 99);
    button.setFilmStrip (juce::Image());
    EXPECT_EQ (button.getFrameWidth(), 0);
    EXPECT_EQ (button.getFrameHeight(), 0);
    EXPECT_TRUE (zr4172::test::drewNothing (button));
}
