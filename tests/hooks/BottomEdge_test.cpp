/*
 * Tests how the hooks split bottom-edge swipes between the system and the overlay row. The grabber
 * tongue of the control centre is used on the fixture's default screen model, and the home
 * indicator's fluid switcher gesture on the iphonex model. Both fixtures write the same settings,
 * boot, and drain the recorded system calls, so each test sees only its own calls. The checks
 * cover which callbacks reach the system in the drag, tilt and touch control styles, when the row
 * shows, selection by sideways motion, and when `HookState`'s `cctouch` flag stays set.
 */
#include <gtest/gtest.h>

#include "hooks/HookState.h"
#include "platform/audio/AudioServices.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/spring/SpringEngine.h"
#include "tests/hooks/HooksFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;

// Module order fixes indicator positions: a finger far right (x 370) selects "Lock", far left
// selects "Back".
const Dictionary kSettings{{"modules", Array{"Back", "Home", "Lock"}},
                           {"animationMultiplier", 1.0f},
                           {"feedbackWhileScrolling", true}};

class GrabberTest : public HooksFixture {
  protected:
    GrabberTest() {
        writeSettings(kSettings);
        boot();
        takeSystemCalls();
    }
};

// All four calls of the swipe reach the system, which opens the control centre while the row stays
// hidden.
TEST_F(GrabberTest, ASwipeWithTheRowDownAndNoFingerIsLeftToTheSystem) {
    input.swipeBegin({100, 660});
    input.swipeMove({100, 600});
    input.swipeEnd();
    EXPECT_EQ(takeSystemCalls().size(), 4u);
    EXPECT_FALSE(window()->isShowing());
    EXPECT_EQ(effects().back(), "opened the control centre");
    // The touch filter keeps the touch even when nothing takes the swipe over.
    EXPECT_TRUE(HookState::current().cctouch);
}

// Resting the finger for 0.3 s brings the row up. The next begin then reaches the system only as
// its touch check, and the row takes the swipe over in the drag style.
TEST_F(GrabberTest, ASwipeFromTheSensorTakesTheRowOverInTheDragStyle) {
    // The finger rests until the row comes up, then slides off the sensor
    // onto the screen.
    input.fingerOn();
    device().runFor(0.3);
    input.fingerOff();
    takeSystemCalls();
    input.swipeBegin({10, 660});
    EXPECT_EQ(takeSystemCalls(), std::vector<std::string>{"grabberTongue:shouldReceiveTouch:"});
    EXPECT_EQ(window()->controlStyle(), QLEWindow::ControlStyleDrag);
    EXPECT_TRUE(window()->isShowing());

    // Sideways selects; a hard press runs the module under the finger.
    input.swipeMove({370, 600}, 1.0);
    EXPECT_EQ(window()->currentSelectedIndicator()->extensionName(), "Lock");
    input.swipeMove({10, 600}, 6.5);
    EXPECT_EQ(logCount("[QLE] down"), 1u);
    EXPECT_EQ(logCount("[qle] performAction --v"), 1u);
    // The end goes to no one, the style returns to tilt, and the row closes with the touch flag
    // cleared.
    input.swipeEnd();
    EXPECT_TRUE(takeSystemCalls().empty());
    EXPECT_EQ(window()->controlStyle(), QLEWindow::ControlStyleTilt);
    EXPECT_FALSE(window()->isShowing());
    EXPECT_FALSE(HookState::current().cctouch);
}

// A short tap leaves the row down but the sensor armed. A begin sent straight to the controller,
// with a null tongue and zero distance and velocity, starts presenting the row, and the step it
// queues dismisses it on `runDue()`.
TEST_F(GrabberTest, APresentationThatTheBeginStartsIsDismissedByItsQueuedStep) {
    input.fingerOn();
    input.fingerOff();  // a short tap leaves the sensor armed, the row down
    device().runFor(0.1);
    runtime::msgSend(runtime::msgSendToClass<runtime::Id>(
                         runtime::classNamed("SBControlCenterController"), "sharedInstance"),
                     "grabberTongueBeganPulling:withDistance:andVelocity:", runtime::Id(), 0.0,
                     0.0);
    EXPECT_TRUE(window()->isShowing());
    EXPECT_TRUE(window()->isPresenting());
    device().runDue();
    EXPECT_FALSE(window()->isShowing());
    EXPECT_FALSE(window()->isPresenting());
}

// "finger on" raises the row with the sensor. The other two present it with the sensor inactive:
// "showing" waits 0.6 s for the presentation to finish, "presenting" does not. Lifting the finger
// and waiting 1 s resets the row between rounds.
TEST_F(GrabberTest, ASwipeWhileTheRowShowsIsWithheldFromTheControlCentre) {
    // With the finger resting, showing without it, and coming up without it.
    for (const char* state : {"finger on", "showing", "presenting"}) {
        SCOPED_TRACE(state);
        if (std::string_view(state) == "finger on") {
            bringRowUp();
        } else {
            window()->presentDelayed();
            if (std::string_view(state) == "showing")
                device().runFor(0.6);
            ASSERT_FALSE(window()->sensorIsActive());
        }
        takeSystemCalls();
        input.swipeBegin({100, 660});
        input.swipeMove({200, 620});
        input.swipeCancel();
        EXPECT_EQ(takeSystemCalls(), std::vector<std::string>{"grabberTongue:shouldReceiveTouch:"});
        EXPECT_EQ(window()->controlStyle(), QLEWindow::ControlStyleTilt);
        EXPECT_FALSE(window()->isShowing());
        EXPECT_FALSE(HookState::current().cctouch);
        input.fingerOff();
        device().runFor(1);
    }
}

// Switching to tilt mid-swipe hands the update and the end to the system, and the touch flag stays
// set.
TEST_F(GrabberTest, AnUpdateOrEndInTheTiltStyleGoesToTheSystemAndKeepsTheTouch) {
    bringRowUp();
    input.swipeBegin({100, 660});
    window()->setControlStyle(QLEWindow::ControlStyleTilt);
    takeSystemCalls();
    input.swipeMove({200, 620});
    input.swipeEnd();
    EXPECT_EQ(takeSystemCalls(),
              (std::vector<std::string>{"grabberTongueUpdatedPulling:withDistance:andVelocity:",
                                        "grabberTongueEndedPulling:withDistance:andVelocity:"}));
    EXPECT_TRUE(HookState::current().cctouch);
}

// After 0.6 s to settle into the touch style, all seven calls of the two swipes reach the system.
TEST_F(GrabberTest, InTheTouchStyleEveryCallReachesTheSystem) {
    window()->setControlStyle(QLEWindow::ControlStyleTouch);
    device().runFor(0.6);
    takeSystemCalls();
    input.swipeBegin({100, 660});
    input.swipeMove({100, 600});
    input.swipeEnd();
    input.swipeBegin({100, 660});
    input.swipeCancel();
    EXPECT_EQ(takeSystemCalls().size(), 7u);
}

class HomeIndicatorTest : public HooksFixture {
  protected:
    // The iphonex model has a home indicator and, as the later test notes, no sensor.
    HomeIndicatorTest() : HooksFixture(device::ScreenModel::iphonex) {
        writeSettings(kSettings);
        boot();
        takeSystemCalls();
    }
    // The upper edge of the bottom band on a 812-point screen.
    static constexpr double kBandTop = 812 - 120;
};

// The begin at y 800 logs the touch and the begin and raises the row in the drag style. A move
// right to x 370 selects "Lock".
TEST_F(HomeIndicatorTest, ASwipeBringsTheRowUpInTheDragStyleAndClosesItAtTheEnd) {
    input.swipeBegin({187, 800});
    EXPECT_EQ(logCount("[QLE] fluid got touches"), 1u);
    EXPECT_EQ(logCount("[QLE] Began"), 1u);
    EXPECT_TRUE(window()->isShowing());
    EXPECT_EQ(window()->controlStyle(), QLEWindow::ControlStyleDrag);
    input.swipeMove({370, 790});
    ASSERT_TRUE(window()->currentSelectedIndicator());
    EXPECT_EQ(window()->currentSelectedIndicator()->extensionName(), "Lock");
    // Should the row close under the finger, the next move in the band brings
    // it up again.
    window()->dismiss();
    // A move still inside the band after `dismiss()` starts presenting the row again.
    input.swipeMove({370, 780});
    EXPECT_TRUE(window()->isPresenting());
    input.swipeEnd();
    EXPECT_FALSE(window()->isShowing());
    EXPECT_FALSE(HookState::current().cctouch);
    // The system's begin and both ends still ran; the update inside the band
    // did not reach it.
    EXPECT_EQ(takeSystemCalls(),
              (std::vector<std::string>{"gestureRecognizer:shouldReceiveTouch:",
                                        "fluidSwitcherGestureTransaction:didBeginGesture:",
                                        "fluidSwitcherGestureTransaction:didEndGesture:",
                                        "gestureManager:didEndGestureTransaction:"}));
}

// Presents the row from the window and waits 0.6 s. The begin then logs no new presentation and
// leaves the style at tilt.
TEST_F(HomeIndicatorTest, ABeginWhileTheRowShowsPresentsNothingNew) {
    // This model has no sensor to raise the row with: the window raises it.
    window()->presentDelayed();
    device().runFor(0.6);
    ASSERT_TRUE(window()->isShowing());
    const std::size_t presentations = logCount("[QLE] Presenting");
    input.swipeBegin({187, 800});
    input.swipeMove({187, 790});
    EXPECT_EQ(logCount("[QLE] Presenting"), presentations);
    EXPECT_EQ(window()->controlStyle(), QLEWindow::ControlStyleTilt);
}

// Each end callback, sent straight to the switcher's shared instance with null arguments, closes
// the row, clears the touch and reaches the system once. Cancelling the swipe and waiting 1 s
// resets things for the next selector.
TEST_F(HomeIndicatorTest, EitherEndCallbackClosesTheRowAndClearsTheTouch) {
    for (const char* selector : {"fluidSwitcherGestureTransaction:didEndGesture:",
                                 "gestureManager:didEndGestureTransaction:"}) {
        input.swipeBegin({187, 800});
        ASSERT_TRUE(window()->isShowing());
        takeSystemCalls();
        runtime::msgSend(
            runtime::msgSendToClass<runtime::Id>(
                runtime::classNamed("SBFluidSwitcherViewController"), "sharedInstance"),
            selector, runtime::Id(), runtime::Id());
        EXPECT_FALSE(window()->isShowing()) << selector;
        EXPECT_FALSE(HookState::current().cctouch) << selector;
        EXPECT_EQ(takeSystemCalls(), std::vector<std::string>{selector});
        input.swipeCancel();
        device().runFor(1);
    }
}

// y 693 is still inside the band, so the move reaches nothing. y 692 (812 − 120) is outside it, so
// the system gets its update.
TEST_F(HomeIndicatorTest, TheBandEndsExactlyOneHundredTwentyPointsAboveTheBottom) {
    input.swipeBegin({187, 800});
    takeSystemCalls();
    input.swipeMove({187, kBandTop + 1});
    EXPECT_TRUE(takeSystemCalls().empty());
    input.swipeMove({187, kBandTop});
    EXPECT_EQ(takeSystemCalls(),
              std::vector<std::string>{"fluidSwitcherGestureTransaction:didUpdateGesture:"});
}

// Moving out of the band to y 600, then further to y 500, plays one sound in total and aims every
// indicator's scale spring at 0.5. Returning to y 790 at x 10 selects "Back" again without any
// system call.
TEST_F(HomeIndicatorTest, LeavingTheBandClearsTheSelectionOnceAndComingBackSelectsAgain) {
    input.swipeBegin({187, 800});
    input.swipeMove({370, 790});
    device::Process& springBoard = device::Process::current();
    const std::size_t before = audio::playedSounds(springBoard).size();
    input.swipeMove({10, 600});
    input.swipeMove({10, 500});
    EXPECT_EQ(audio::playedSounds(springBoard).size() - before, 1u);
    const auto& row = window()->currentIndicators();
    for (const auto& indicator : row) {
        auto scale = spring::SpringEngine::current().animation(*indicator, "springAnimation");
        ASSERT_TRUE(scale);
        EXPECT_EQ(scale->target().x, 0.5);
    }
    takeSystemCalls();
    input.swipeMove({10, 790});
    EXPECT_TRUE(takeSystemCalls().empty());
    EXPECT_EQ(window()->currentSelectedIndicator()->extensionName(), "Back");
}

// After 0.6 s in the touch style, all five calls reach the system. The row keeps presenting and
// the touch flag stays clear.
TEST_F(HomeIndicatorTest, InTheTouchStyleTheSwipeBelongsToTheSystem) {
    window()->setControlStyle(QLEWindow::ControlStyleTouch);
    device().runFor(0.6);
    takeSystemCalls();
    input.swipeBegin({187, 800});
    input.swipeMove({187, 790});
    input.swipeEnd();
    EXPECT_EQ(takeSystemCalls().size(), 5u);
    EXPECT_EQ(window()->controlStyle(), QLEWindow::ControlStyleTouch);
    EXPECT_TRUE(window()->isPresenting());
    EXPECT_FALSE(HookState::current().cctouch);
}

}  // namespace
}  // namespace quillet
