/*
 * Tests how the hooked home button's methods are split between the system and the overlay window.
 * A press goes to the system when the window is gone, when the row is down, or in the touch style.
 * With Home selected the system gets every event and the module also runs. Presses are kept from
 * the system when another module is selected with the row up, and a release is kept just after a
 * module ran. `bootWith` merges extra settings into a three-module setup with feedback on press
 * and release, boots, and drains system calls. `send` calls one method on the button's shared
 * instance and runs due events, while `presses`, `takeSounds` and `scaleTarget` read the window's
 * response. A last test checks which double-tap settings route the sensor's double tap to the
 * window.
 */
#include <gtest/gtest.h>

#include "hooks/HookState.h"
#include "overlay/IndicatorView.h"
#include "platform/audio/AudioServices.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/spring/SpringEngine.h"
#include "tests/hooks/HooksFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;

// `observeAnyPressUp` takes no argument; each of the others gets one null argument in `send`.
constexpr const char* kButtonMethods[] = {
    "observeAnyPressUp", "singlePressUp:",   "doublePressUp:",
    "triplePressUp:",    "initialButtonUp:", "initialButtonDown:",
    "doublePressDown:",  "longPress:",       "doubleTapUp:",
};

class HomeButtonTest : public HooksFixture {
  protected:
    // Back, Switcher and Lock have no system part of their own that a release
    // could trigger; Home sits at position 1.
    void bootWith(Dictionary extra = {}) {
        Dictionary settings{{"modules", Array{"Back", "Home", "Lock"}},
                            {"animationMultiplier", 1.0f},
                            {"feedbackOnPress", true},
                            {"feedbackOnRelease", true}};
        settings.merge(extra);
        writeSettings(settings);
        boot();
        takeSystemCalls();
    }
    void send(const char* selector) {
        const runtime::Id button = runtime::msgSendToClass<runtime::Id>(
            runtime::classNamed("SBHomeHardwareButton"), "sharedInstance");
        if (std::string_view(selector) == "observeAnyPressUp")
            runtime::msgSend(button, selector);
        else
            runtime::msgSend(button, selector, runtime::Id());
        device().runDue();
    }
    // Counts every module run since boot, so tests compare running totals.
    std::size_t presses() { return logCount("[qle] performAction --v"); }
    // The sounds played since the last call: 1520 a press, 1519 a release.
    std::vector<std::uint32_t> takeSounds() {
        std::vector<std::uint32_t> sounds;
        const auto& played = audio::playedSounds(*device().process("SpringBoard"));
        for (; soundsSeen < played.size(); ++soundsSeen)
            sounds.push_back(played[soundsSeen].identifier);
        return sounds;
    }
    // Reads the target of a running scale spring if there is one, otherwise the indicator's
    // current scale. The check thus holds whether or not the spring has finished.
    double scaleTarget(std::size_t position) {
        const auto& indicator = *window()->currentIndicators().at(position);
        const auto animation =
            spring::SpringEngine::current().animation(indicator, "springAnimation");
        return animation ? animation->target().x : indicator.scale().x;
    }

    std::size_t soundsSeen = 0;
};

// With the window cleared from `HookState`, each of the nine methods reaches the system exactly
// once and no module runs, even with a double-tap action set.
TEST_F(HomeButtonTest, WithoutTheWindowEveryMethodGoesToTheSystemOnce) {
    bootWith({{"doubleTapSensorAction", "Home"}});
    bringRowUp();
    HookState::current().window = nullptr;  // as before the launch
    for (const char* selector : kButtonMethods) {
        send(selector);
        EXPECT_EQ(takeSystemCalls(), std::vector<std::string>{selector}) << selector;
    }
    EXPECT_EQ(presses(), 0u);
}

TEST_F(HomeButtonTest, TheRowDownLeavesEveryPressToTheSystem) {
    bootWith();
    input.click();
    EXPECT_EQ(takeSystemCalls(), (std::vector<std::string>{"initialButtonDown:", "initialButtonUp:",
                                                           "singlePressUp:", "observeAnyPressUp"}));
    EXPECT_EQ(presses(), 0u);
}

// Selecting "Back" and clicking keeps every call from the system and runs the module once. One
// press sound is followed by a release sound for each of the three release methods, and indicator
// 0 springs back to scale 1.
TEST_F(HomeButtonTest, AClickWithTheRowUpRunsTheSelectedModuleAndNotTheSystem) {
    bootWith();
    bringRowUp();
    window()->selectIndicator(0);  // Back
    takeSystemCalls();
    takeSounds();
    input.click();
    EXPECT_TRUE(takeSystemCalls().empty());
    EXPECT_EQ(presses(), 1u);
    EXPECT_EQ(window()->currentIndicators()[0]->extensionName(), "Back");
    // The press, then each of the three releases, reach the window, and the
    // pressed indicator springs back.
    EXPECT_EQ(takeSounds(), (std::vector<std::uint32_t>{1520, 1519, 1519, 1519}));
    EXPECT_EQ(scaleTarget(0), 1.0);

    // A double click is the window's too, every press and release of it.
    device().runFor(1);
    ASSERT_TRUE(window()->isShowing());
    input.doubleClick();
    EXPECT_TRUE(takeSystemCalls().empty());
    EXPECT_EQ(presses(), 3u);
    EXPECT_EQ(takeSounds(), (std::vector<std::uint32_t>{1520, 1519, 1519, 1520, 1519, 1519}));
    // And the end of a triple click.
    send("triplePressUp:");
    send("observeAnyPressUp");
    EXPECT_TRUE(takeSystemCalls().empty());
    EXPECT_EQ(takeSounds(), (std::vector<std::uint32_t>{1519, 1519}));
}

// `bringRowUp()` selects the middle indicator, so this click runs Home while all four events still
// reach the system.
TEST_F(HomeButtonTest, WithTheHomeModuleSelectedTheSystemGetsEachEventFirst) {
    bootWith();
    bringRowUp();  // selects the middle one, Home
    ASSERT_EQ(window()->currentSelectedIndicator()->extensionName(), "Home");
    takeSystemCalls();
    input.click();
    EXPECT_EQ(takeSystemCalls(), (std::vector<std::string>{"initialButtonDown:", "initialButtonUp:",
                                                           "singlePressUp:", "observeAnyPressUp"}));
    EXPECT_EQ(presses(), 1u);
}

// Runs once with the row down and once with it re-raised. In the touch style a click and a 0.6 s
// hold send all eight events to the system, and no module runs and no sound plays.
TEST_F(HomeButtonTest, InTheTouchStyleEveryPressGoesToTheSystemAlone) {
    bootWith();
    for (const bool rowUp : {false, true}) {
        SCOPED_TRACE(rowUp ? "row up" : "row down");
        if (rowUp) {
            window()->dismiss();
            bringRowUp();
        }
        window()->setControlStyle(QLEWindow::ControlStyleTouch);
        device().runFor(0.6);
        ASSERT_EQ(window()->isShowing(), rowUp);
        takeSystemCalls();
        takeSounds();
        input.click();
        input.hold(0.6);
        EXPECT_EQ(
            takeSystemCalls(),
            (std::vector<std::string>{
                "initialButtonDown:", "initialButtonUp:", "singlePressUp:", "observeAnyPressUp",
                "initialButtonDown:", "longPress:", "initialButtonUp:", "observeAnyPressUp"}));
        EXPECT_EQ(presses(), 0u);
        // Nor does the window press or release anything.
        EXPECT_TRUE(takeSounds().empty());
    }
}

// Selecting "Lock" and pressing runs it, closing the row while the action is still running. Only
// the release that follows is kept from the system. After 0.5 s a release reaches the system
// again.
TEST_F(HomeButtonTest, JustAfterAModuleRanTheReleaseIsKeptFromTheSystem) {
    bootWith();
    bringRowUp();
    window()->selectIndicator(2);  // Lock closes the row
    takeSystemCalls();
    send("initialButtonDown:");
    ASSERT_FALSE(window()->isShowing());
    ASSERT_TRUE(window()->isPreformingAction());
    takeSystemCalls();
    send("initialButtonUp:");
    send("doublePressDown:");
    send("longPress:");
    EXPECT_EQ(takeSystemCalls(), (std::vector<std::string>{"doublePressDown:", "longPress:"}));
    device().runFor(0.5);
    send("initialButtonUp:");
    EXPECT_EQ(takeSystemCalls(), std::vector<std::string>{"initialButtonUp:"});
}

// With Home selected, a long press logs its line and still reaches the system. With "Back"
// selected it logs nothing new and reaches nothing. Either way one release sound plays.
TEST_F(HomeButtonTest, ALongPressWithTheRowUpReleasesAndLogsOnlyForHome) {
    bootWith();
    bringRowUp();
    takeSystemCalls();
    takeSounds();
    send("longPress:");
    EXPECT_EQ(logCount("[QLE] long press: QLEHomeExtension"), 1u);
    EXPECT_EQ(takeSystemCalls(), std::vector<std::string>{"longPress:"});

    window()->selectIndicator(0);
    send("longPress:");
    EXPECT_EQ(logCount("[QLE] long press:"), 1u);
    EXPECT_TRUE(takeSystemCalls().empty());
    // Each long press releases the selected indicator in the window.
    EXPECT_EQ(takeSounds(), (std::vector<std::uint32_t>{1519, 1519}));
}

// Boots only on the first case; later cases apply their settings through `postSettingsChanged()`.
// Only the "Home" action routes the double tap to the window, and then the system gets none of it.
// The 1 s wait keeps one case's taps from joining the next.
TEST_F(HomeButtonTest, TheDoubleTapGoesToTheWindowOnlyForAChosenAction) {
    struct Case {
        const char* name;
        foundation::Value action;
        bool toWindow;
    };
    const Case cases[] = {
        {"absent", {}, false},
        {"Do Nothing", "Do Nothing", false},
        {"Home", "Home", true},
    };
    for (const Case& test : cases) {
        Dictionary settings{{"modules", Array{"Back"}}};
        if (!test.action.isNone())
            settings["doubleTapSensorAction"] = test.action;
        writeSettings(settings);
        if (!scope)
            boot();
        postSettingsChanged();
        takeSystemCalls();
        const std::size_t before = logCount("[QLE] doubletapped");
        input.doubleTap();
        EXPECT_EQ(logCount("[QLE] doubletapped") - before, test.toWindow ? 1u : 0u) << test.name;
        EXPECT_EQ(takeSystemCalls().empty(), test.toWindow) << test.name;
        device().runFor(1);
    }
}

}  // namespace
}  // namespace quillet
