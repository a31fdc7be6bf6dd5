/*
 * Tests how the overlay window reacts to the sensor's finger events and to the gestures that
 * follow them. Events arrive at absolute virtual times: 1 is finger on, 0 is finger off, and other
 * values are something else. The clock is run to chosen instants to check the present delay, the
 * finger-up check, tap timing and the tap block. NamedActionTest installs and launches an app so
 * that actions depending on the front app have one to act on.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "overlay/QLEWindow.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Timer.h"
#include "platform/notify/DistributedNotificationCenter.h"
#include "platform/runtime/Messaging.h"
#include "tests/overlay/OverlayFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;

class SensorTest : public OverlayFixture {
  protected:
    SensorTest() { defineTestModules({"A", "B", "C"}); }

    std::shared_ptr<QLEWindow> windowWith(Dictionary settings) {
        // emplace keeps any "modules" the caller already set. The settings are written before
        // window() is called.
        settings.emplace("modules", Array{"A", "B", "C"});
        writeSettings(settings);
        return window();
    }

    // Each event at an absolute virtual time, as the sensor reports it.
    void sensorAt(double time, std::uint64_t event) {
        // Runs the clock up to time first, so timers due before the event fire before it arrives.
        device().runUntil(time);
        sensorEvent(event);
    }

    void tapAt(double time) {
        // The finger leaves 0.1 s after landing, inside the 0.2 s tap limit checked by the first
        // test.
        sensorAt(time, 1);
        sensorAt(time + 0.1, 0);
    }

    std::size_t blockedTapsBetween(const std::vector<std::string>& lines,
                                   std::string_view first,
                                   std::string_view last);
};

// Wall time moves in steps of 2^-22 s near 1.7e9 s, so a rest of exactly
// 0.2 s measures a little under or over it depending on the start instant; it
// is a tap from every start, and 2 us or 10 ms longer never is. Start
// instants 7 ns apart sweep those steps many times over.
TEST_F(SensorTest, ExactlyTwoTenthsOfASecondIsATapAtEveryStartInstant) {
    auto window = windowWith({});
    // Only the exact 0.2 s rest may count; 2 µs longer and 0.21 s must not.
    const double rests[] = {0.2, 0.2 + 2e-6, 0.21};
    constexpr int kStarts = 200;
    std::vector<int> taps(std::size(rests));
    double start = 1.0;
    for (int k = 0; k < kStarts; ++k) {
        for (std::size_t rest = 0; rest < std::size(rests); ++rest) {
            // Trials are 1.5 s plus 7 ns apart, so 600 trials slide the start instant across many
            // wall-clock steps.
            start += 1.5 + 7e-9;
            sensorAt(start, 1);
            sensorAt(start + rests[rest], 0);
            device().runDue();
            // A tap leaves a gesture timer pending after runDue, and the bool adds 0 or 1.
            taps[rest] += window->gestureTimer() != nullptr;
        }
    }
    EXPECT_EQ(taps, (std::vector<int>{kStarts, 0, 0}));
}

TEST_F(SensorTest, FirstFingerOffWithoutFingerOnIsNoTap) {
    auto window = windowWith({});
    // A lift with no finger on before it logs the state change but starts no timer.
    sensorAt(0.05, 0);
    device().runDue();
    EXPECT_FALSE(window->gestureTimer());
    EXPECT_TRUE(logged("[QLE] state changed to 0"));
}

TEST_F(SensorTest, RestingFingerBringsTheRowUpAfterTheDelayAndLiftingClosesIt) {
    // The delay given as the string "0.5" is read as half a second.
    auto window = windowWith({{"presentationDelay", "0.5"}});
    sensorAt(1.0, 1);
    EXPECT_TRUE(window->sensorIsActive());
    // The selection reads −1 before any hold has ended.
    EXPECT_EQ(window->lastSelectedIndicator(), -1.0);
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"[QLE] setup is complete", "[QLE] state changed to 1",
                                        "[QLE] starting presentation timer"}));
    device().runUntil(1.49);
    EXPECT_FALSE(window->isPresenting());
    // The timer fires exactly at the delay: not presenting at 1.49, presenting at 1.5. By 2.0 the
    // row shows with the middle of three, position 1, under the cursor.
    device().runUntil(1.5);
    EXPECT_TRUE(window->isPresenting());
    device().runUntil(2.0);
    EXPECT_TRUE(window->isShowing());
    EXPECT_EQ(window->selectedIndicator(), 1.0);

    // After the lift at 3.0 the row closes 0.1 s later, and the sensor flag clears 0.4 s after the
    // lift.
    sensorAt(3.0, 0);
    device().runUntil(3.09);
    EXPECT_TRUE(window->isShowing());
    device().runUntil(3.1);
    EXPECT_FALSE(window->isShowing());
    device().runUntil(3.39);
    EXPECT_TRUE(window->sensorIsActive());
    device().runUntil(3.4);
    EXPECT_FALSE(window->sensorIsActive());

    // Lifted before the delay ends: the check cancels the waiting timer.
    sensorAt(4.0, 1);
    sensorAt(4.3, 0);
    device().runUntil(5.0);
    EXPECT_FALSE(window->presentDelayTimer());
    EXPECT_FALSE(window->isPresenting() || window->isShowing());
}

TEST_F(SensorTest, HandEditedDelaysNeitherCrashNorHang) {
    struct Case {
        foundation::Value delay;
        bool presents;
    };
    // 1e999, a string that overflows, and 1e300 never present within 10 s. A negative number, a
    // non-numeric string and an array do present. No case may crash or hang.
    const Case cases[] = {
        {"1e999", false}, {1e300, false}, {-3, true}, {"soon", true}, {Array{"1"}, true}};
    for (const Case& test : cases) {
        auto window = windowWith({});
        window->setSettings(Dictionary{{"modules", Array{"A"}}, {"presentationDelay", test.delay}});
        window->setHomeButtonState(1);
        device().runFor(10);
        // description() names the failing value in the message.
        EXPECT_EQ(window->isShowing(), test.presents) << test.delay.description();
        window->dismiss();
        device().runFor(1);
    }
}

TEST_F(SensorTest, FingerOnWhileTheRowIsUpClosesIt) {
    auto window = windowWith({});
    sensorAt(1.0, 1);
    device().runUntil(2.0);
    ASSERT_TRUE(window->isShowing());
    // A finger on while the row shows closes it and leaves no present delay timer.
    sensorAt(2.5, 1);
    EXPECT_FALSE(window->isShowing());
    EXPECT_FALSE(window->presentDelayTimer());
}

TEST_F(SensorTest, TouchStyleTapsRunTheActionWithoutFingerStates) {
    auto window = windowWith({{"tapSensorAction", "Toggle Touch Mode"}});
    window->setControlStyle(QLEWindow::ControlStyleTouch);
    // The finger lands at 1.0 and leaves at 1.1, so by 2.5 the tap's action has run.
    tapAt(1.0);
    device().runUntil(2.5);
    EXPECT_FALSE(logged("[QLE] state changed"));
    // The touch style's toggle closes the row and returns to tilt.
    EXPECT_EQ(window->controlStyle(), QLEWindow::ControlStyleTilt);
    EXPECT_FALSE(window->isPresenting());
}

TEST_F(SensorTest, DragStyleFingerStatesDoNothing) {
    auto window = windowWith({});
    window->setControlStyle(QLEWindow::ControlStyleDrag);
    // In drag style, on and off produce no state changes, and the row stays showing through the
    // lift.
    sensorAt(1.0, 1);
    sensorAt(2.0, 0);
    device().runUntil(3.0);
    EXPECT_FALSE(logged("[QLE] state changed"));
    EXPECT_TRUE(window->isShowing());
}

TEST_F(SensorTest, OtherEventsOnlyClearTheSensorFlagLater) {
    auto window = windowWith({});
    sensorAt(1.0, 1);
    const double lastTouchDown = window->lastTouchDown();
    // Event 5 is neither on nor off. It leaves lastTouchDown and the state alone, and the flag is
    // cleared by 1.6, 0.4 s after the event.
    sensorAt(1.2, 5);
    EXPECT_TRUE(window->sensorIsActive());
    device().runUntil(1.6);
    EXPECT_FALSE(window->sensorIsActive());
    EXPECT_EQ(window->lastTouchDown(), lastTouchDown);
    EXPECT_EQ(logCount("[QLE] state changed"), 1u);
}

TEST_F(SensorTest, StyleSwitchWithinTheFingerUpCheckKeepsTheRow) {
    auto window = windowWith({});
    sensorAt(1.0, 1);
    device().runUntil(2.0);
    // The lift starts the 0.1 s finger-up check. Switching to drag style at 2.05, before the check
    // runs, keeps the row up.
    sensorAt(2.0, 0);
    device().runUntil(2.05);
    window->setControlStyle(QLEWindow::ControlStyleDrag);
    device().runUntil(3.0);
    EXPECT_TRUE(window->isShowing());
}

// The grabber's begin asks for the swipe, then takes the drag style and shows
// the row before the queued step runs; the step sees that state.
TEST_F(SensorTest, GrabberBeginStateIsSeenByTheQueuedSwipeStep) {
    struct Case {
        const char* name;
        bool presentingBefore;
        bool stillUp;
    };
    const Case cases[] = {{"presentation started by the style", false, false},
                          {"row that was presenting", true, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto window = windowWith({});
        if (test.presentingBefore)
            window->presentDelayed();
        // Gesture 2 queues the swipe step. The style switch and setIsShowing happen before runDue
        // lets that step run. No presentation is left in either case, and the row stays up only if
        // it was presenting before.
        window->handleGesture(2);
        window->setControlStyle(QLEWindow::ControlStyleDrag);
        window->setIsShowing(true);
        device().runDue();
        EXPECT_FALSE(window->isPresenting());
        EXPECT_EQ(window->isShowing(), test.stillUp);
        window->dismiss();
        device().runFor(1);
    }
}

TEST_F(SensorTest, EveryTapActionIsBracketedByTheTapBlock) {
    auto window = windowWith({{"tapSensorAction", "Toggle Touch Mode"}});
    tapAt(1.0);  // the finger leaves at 1.1 s, which starts the tap timer
    // The tap action waits 0.3 s after the finger leaves: nothing at 1.39, and the block appears
    // at 1.4.
    device().runUntil(1.1 + 0.29);
    EXPECT_FALSE(logged("[QLE] blocked tap"));
    device().runUntil(1.1 + 0.3);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.back(), "[QLE] blocked tap");
    EXPECT_TRUE(QLEWindow::blockTap());
    // The block lasts 0.4 s.
    device().runUntil(1.1 + 0.3 + 0.4);
    EXPECT_EQ(logLines().back(), "[QLE] unblocked tap");
    EXPECT_FALSE(QLEWindow::blockTap());
    EXPECT_EQ(window->controlStyle(), QLEWindow::ControlStyleTouch);  // 0.3 s after the action
}

TEST_F(SensorTest, TwoQuickTapsRunNothing) {
    auto window = windowWith({{"tapSensorAction", "Toggle Touch Mode"}});
    tapAt(1.0);
    tapAt(1.0 + 0.15);  // while the first tap waits on its timer
    // The second tap, landing while the first tap's timer waits, cancels it: one block, no timer
    // left, no toggle, and a single unblock.
    EXPECT_EQ(logCount("[QLE] blocked tap"), 1u);
    EXPECT_FALSE(window->gestureTimer());
    device().runUntil(5);
    EXPECT_EQ(window->controlStyle(), QLEWindow::ControlStyleTilt);
    EXPECT_EQ(logCount("[QLE] unblocked tap"), 1u);
}

TEST_F(SensorTest, DoubleTapRunsItsActionAndBlocksTapsForThreeTenths) {
    auto window = windowWith({{"doubleTapSensorAction", "Toggle Touch Mode"}});
    // Gesture 1 is the double tap. Its action line is followed by the swipe line, and taps are
    // then blocked for 0.3 s.
    window->handleGesture(1);
    device().runDue();
    const std::vector<std::string> lines = logLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "[QLE] doubletapped");
    EXPECT_EQ(lines.back(), "[QLE] swiped");
    EXPECT_TRUE(QLEWindow::blockTap());
    device().runFor(0.3);
    EXPECT_FALSE(QLEWindow::blockTap());
    EXPECT_EQ(window->controlStyle(), QLEWindow::ControlStyleTouch);
}

TEST_F(SensorTest, FirstReleaseEndsOverlappingBlocks) {
    auto window = windowWith({});
    tapAt(1.0);  // a tap timer is pending
    device().runFor(0.1);
    window->handleGesture(2);  // cancels it (0.4 s block) and swipes (0.3 s block)
    device().runDue();
    EXPECT_EQ(logCount("[QLE] blocked tap"), 1u);
    // After the swipe's 0.3 s, taps are free again while the 0.4 s block would still be pending.
    device().runFor(0.3);
    EXPECT_FALSE(QLEWindow::blockTap());
    // With the block lifted, gesture 0 starts a tap timer again.
    window->handleGesture(0);
    device().runDue();
    EXPECT_TRUE(window->gestureTimer());
}

TEST_F(SensorTest, ActionNamesIgnoreBlanksButNotTabs) {
    struct Case {
        const char* name;
        std::uint64_t style;
        std::vector<std::string> effects;
    };
    // Spaces are ignored when matching, so extra or missing spaces still toggle. A tab is kept and
    // matches nothing, as does "Do Nothing". "Lock " runs the lock effect.
    const Case cases[] = {
        {"Toggle Touch Mode", QLEWindow::ControlStyleTouch, {}},
        {"ToggleTouchMode", QLEWindow::ControlStyleTouch, {}},
        {"  Toggle  Touch Mode ", QLEWindow::ControlStyleTouch, {}},
        {"Toggle\tTouch Mode", QLEWindow::ControlStyleTilt, {}},
        {"Do Nothing", QLEWindow::ControlStyleTilt, {}},
        {"Lock ", QLEWindow::ControlStyleTilt, {"pressed lock"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto window = windowWith({});
        window->setSettings(Dictionary{{"tapSensorAction", test.name}});
        const std::vector<std::string> linesBefore = logLines();
        // Effects are counted from here, so only this case's effects are compared.
        const std::size_t effectsBefore = device().log().lines(device::LogKind::effect).size();
        window->handleTapTouchIDGesture();
        device().runFor(1);
        EXPECT_EQ(window->controlStyle(), test.style);
        const std::vector<std::string> effects = device().log().lines(device::LogKind::effect);
        EXPECT_EQ(std::vector<std::string>(effects.begin() + static_cast<long>(effectsBefore),
                                           effects.end()),
                  test.effects);
        // A name that runs nothing logs nothing either.
        if (test.style == QLEWindow::ControlStyleTilt && test.effects.empty()) {
            EXPECT_EQ(logLines(), linesBefore);
        }
        window->dismiss();
        device().runFor(1);
    }
    auto window = this->window();
    // The two results show the name with its spaces removed after "QLEAction", and a null value
    // giving "(null)".
    EXPECT_EQ(window->parseActionString("Toggle Touch Mode"), "QLEActionToggleTouchMode");
    EXPECT_EQ(window->parseActionString(foundation::Value()), "QLEAction(null)");
}

TEST_F(SensorTest, SecondFingerOnReplacesTheTimerAndTheRowComesUpOnce) {
    auto window = windowWith({{"presentationDelay", 0.5}});
    sensorAt(1.0, 1);
    sensorAt(1.2, 1);
    // "Presenting" is logged once by 1.5 s, and the second finger adds no second presentation by
    // 3.0.
    device().runUntil(1.5);
    EXPECT_EQ(logCount("[QLE] Presenting"), 1u);
    device().runUntil(3.0);
    EXPECT_EQ(logCount("[QLE] Presenting"), 1u);
    EXPECT_TRUE(window->isShowing());
}

TEST_F(SensorTest, EventsWhileLockedLeaveNoTrace) {
    auto window = windowWith({});
    sensorAt(1.0, 1);
    sensorAt(1.5, 0);
    device().runUntil(2.0);
    const double lastTouchDown = window->lastTouchDown();
    const std::size_t lines = logLines().size();
    // While input is locked, on and off add no log line and change no state.
    input.lock();
    sensorAt(3.0, 1);
    sensorAt(3.1, 0);
    device().runUntil(4.0);
    EXPECT_EQ(logLines().size(), lines);
    EXPECT_EQ(window->lastTouchDown(), lastTouchDown);
    EXPECT_FALSE(window->sensorIsActive() || window->isPresenting() || window->presentDelayTimer());
    input.unlock();
    sensorAt(5.0, 0);  // measured from the last finger-on seen while unlocked
    // The unlocked lift is the second state 0 line; the first came from the lift at 1.5.
    EXPECT_EQ(logCount("[QLE] state changed to 0"), 2u);
}

class NamedActionTest : public SensorTest {
  protected:
    NamedActionTest() {
        // The app is launched so that it is frontmost when an action runs.
        input.installApp("com.example.notes", "Notes");
        input.launch("com.example.notes");
    }

    void run(const char* action) {
        // Each run makes a fresh window with one module and fires the tap gesture once.
        auto window = windowWith({});
        window->setSettings(Dictionary{{"modules", Array{"A"}}, {"tapSensorAction", action}});
        window->handleTapTouchIDGesture();
        device().runDue();
    }

    bool effect(std::string_view text) {
        return device().log().contains(text, device::LogKind::effect);
    }
};

TEST_F(NamedActionTest, HomeGoesHomeInTheTiltStyle) {
    run("Home");
    EXPECT_TRUE(effect("went home"));
    // Home leaves no app in front and runs no module action.
    EXPECT_FALSE(input.frontmostBundleIdentifier());
    EXPECT_FALSE(logged("[qle] performAction --v"));
}

TEST_F(NamedActionTest, SwitcherToggles) {
    run("Switcher");
    EXPECT_TRUE(effect("toggled the switcher"));
    // The switcher call is recorded with the single argument 1.
    EXPECT_EQ(device::CallRecord::current().last("toggleSwitcherNoninteractivelyWithSource:"),
              device::CallRecord::Arguments{1});
}

TEST_F(NamedActionTest, LockClosesTheRowThenPressesLockTwoTenthsLater) {
    auto window = windowWith({});
    window->presentDelayed();
    // Lock closes the row at once and presses lock 0.2 s later: nothing at 0.19, pressed at 0.2,
    // and then the device is locked.
    run("Lock");
    EXPECT_FALSE(window->isPresenting());
    device().runFor(0.19);
    EXPECT_FALSE(effect("pressed lock"));
    device().runFor(0.01);
    EXPECT_TRUE(effect("pressed lock"));
    EXPECT_TRUE(input.isLocked());
}

TEST_F(NamedActionTest, BackPostsToTheAppInFrontOnly) {
    std::vector<std::string> received;
    notify::DistributedNotificationCenter::addObserver(
        "com.kestro.quillet.messagingcenter.pop", std::nullopt,
        [&](const notify::DistributedNotification& note) {
            received.push_back(*note.userInfo.at("bundleId").asString());
        });
    // Back posts once with the front app's bundle identifier. After going home no app is in front,
    // so a second Back posts nothing.
    run("Back");
    EXPECT_EQ(received, (std::vector<std::string>{"com.example.notes"}));
    input.goHome();
    run("Back");
    EXPECT_EQ(received.size(), 1u);
}

}  // namespace
}  // namespace quillet
