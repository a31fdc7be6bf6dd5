/*
 * Checks the order of system calls and effects that HomeScreenInput produces for home-button
 * gestures and for swipes on the grabber. Each ButtonCase pairs a gesture with the full effect log
 * it must leave. The parameterised test first launches Notes, so going home has an app to leave,
 * then clears the log so only the gesture's own lines are compared. The timing test reads log
 * timestamps to find when a hold turns into a long press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/springboard/HomeScreenInput.h"
#include "tests/platform/springboard/SpringBoardFixture.h"

namespace springboard {
namespace {

using HomeScreenInputTest = SpringBoardFixture;

// One row of the button table; name also becomes the test's suffix through the name generator
// below.
struct ButtonCase {
    const char* name;
    std::function<void(HomeScreenInput&)> press;
    std::vector<std::string> effects;
};

class ButtonSequenceTest : public SpringBoardFixture,
                           public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonSequenceTest, CallsTheButtonMethodsInTheSystemsOrder) {
    input.installApp("com.example.notes", "Notes");
    input.launch("com.example.notes");
    // Clearing after the launch drops the launch's effect lines, so the expectation lists only
    // what the press caused.
    device.log().clear();
    GetParam().press(input);
    EXPECT_EQ(effects(), GetParam().effects);
}

// Double and triple clicks pass through the lower counts first, so a triple click shows the double
// click's switcher effect before toggling the accessibility shortcut. A 0.3-second hold ends
// before the long press at 0.5 seconds and records no action, while a 0.8-second hold records the
// long press before the button comes up. A double tap goes straight to reachability without the
// initial button calls.
INSTANTIATE_TEST_SUITE_P(
    Button,
    ButtonSequenceTest,
    ::testing::Values(
        ButtonCase{"Click",
                   [](HomeScreenInput& input) { input.click(); },
                   {"system initialButtonDown:", "system initialButtonUp:", "system singlePressUp:",
                    "went home", "system observeAnyPressUp"}},
        ButtonCase{
            "DoubleClick",
            [](HomeScreenInput& input) { input.doubleClick(); },
            {"system initialButtonDown:", "system initialButtonUp:", "system observeAnyPressUp",
             "system doublePressDown:", "system doublePressUp:", "opened the switcher",
             "system observeAnyPressUp"}},
        ButtonCase{
            "TripleClick",
            [](HomeScreenInput& input) { input.tripleClick(); },
            {"system initialButtonDown:", "system initialButtonUp:", "system observeAnyPressUp",
             "system doublePressDown:", "system doublePressUp:", "opened the switcher",
             "system observeAnyPressUp", "system triplePressUp:",
             "toggled the accessibility shortcut", "system observeAnyPressUp"}},
        ButtonCase{"Hold",
                   [](HomeScreenInput& input) { input.hold(0.8); },
                   {"system initialButtonDown:", "system longPress:", "started the voice assistant",
                    "system initialButtonUp:", "system observeAnyPressUp"}},
        ButtonCase{
            "ShortHold",
            [](HomeScreenInput& input) { input.hold(0.3); },
            {"system initialButtonDown:", "system initialButtonUp:", "system observeAnyPressUp"}},
        ButtonCase{"DoubleTap",
                   [](HomeScreenInput& input) { input.doubleTap(); },
                   {"system doubleTapUp:", "started reachability"}},
        ButtonCase{"HalfClicks",
                   [](HomeScreenInput& input) {
                       // Separate down and up calls must leave the same log as Click.
                       input.buttonDown();
                       input.buttonUp();
                   },
                   {"system initialButtonDown:", "system initialButtonUp:", "system singlePressUp:",
                    "went home", "system observeAnyPressUp"}}),
    [](const ::testing::TestParamInfo<ButtonCase>& param) {
        // The generator returns each case's name, which gtest needs as a std::string of
        // alphanumerics.
        return std::string(param.param.name);
    });

TEST_F(HomeScreenInputTest, HoldingPressesLongAtHalfASecondAndReleasesLater) {
    // Times are measured from the clock at the start, so the checks don't depend on where the
    // device clock began.
    const double start = device.now();
    input.hold(0.8);
    const auto& entries = device.log().entries();
    // Returns the time of the first log line with exactly this text, in seconds since start, or -1
    // when there is none, which fails both checks below.
    auto timeOf = [&](std::string_view text) {
        for (const device::LogEntry& entry : entries) {
            if (entry.text == text)
                return device::toSeconds(entry.time) - start;
        }
        return -1.0;
    };
    // The long press fires at 0.5 seconds while the button is still down; the release comes only
    // at the full 0.8 seconds.
    EXPECT_DOUBLE_EQ(timeOf("system longPress:"), 0.5);
    EXPECT_DOUBLE_EQ(timeOf("system initialButtonUp:"), 0.8);
}

TEST_F(HomeScreenInputTest, AGrabberSwipeReportsDistanceAndOpensTheControlCentre) {
    // The swipe begins at (100, 660), which the system must accept as a grabber touch, and then
    // moves up by 60 to (120, 600).
    input.swipeBegin({100, 660});
    input.swipeMove({120, 600}, 2.0);
    input.swipeEnd();
    EXPECT_EQ(effects(), (std::vector<std::string>{
                             "system grabberTongue:shouldReceiveTouch:",
                             "system grabberTongueBeganPulling:withDistance:andVelocity:",
                             "system grabberTongueUpdatedPulling:withDistance:andVelocity:",
                             "system grabberTongueEndedPulling:withDistance:andVelocity:",
                             "opened the control centre",
                         }));
}

TEST_F(HomeScreenInputTest, ACancelledGrabberSwipeOpensNothing) {
    input.swipeBegin({100, 660});
    // Cancelling right after the begin must leave the cancel report as the last effect, so nothing
    // is opened after it.
    input.swipeCancel();
    EXPECT_EQ(effects().back(), "system grabberTongueCanceledPulling:withDistance:andVelocity:");
}

}  // namespace
}  // namespace springboard
