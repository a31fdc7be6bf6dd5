/*
 * Turns fingerprint sensor events into presses, taps and double taps on the window. observeEvent
 * times each touch: a short one becomes a tap through handleGesture, and a longer one drives
 * setHomeButtonState. In the tilt style, that state arms the delayed presentation on touch-down
 * and dismisses on release. A tap waits 0.3 s on gestureTimer_ before running its action, and the
 * process-wide blockTapFlag suppresses taps after a second tap, a double tap or a swipe. The
 * actions are named by settings and run as QLEAction selectors on the window.
 */
#include "overlay/QLEWindow.h"

#include "overlay/SystemActions.h"
#include "platform/device/ProcessLocal.h"
#include "platform/device/System.h"
#include "platform/device/Timer.h"
#include "platform/foundation/Format.h"
#include "platform/runtime/Messaging.h"

// The window's side of the fingerprint sensor: its events, a rest against a
// tap, taps and double taps, and the named actions they run.

namespace quillet {

namespace {

// Longest time in seconds between touch-down and lift that still counts as a tap.
constexpr double kTapDuration = 0.2;
// The wall clock near 1.7e9 s moves in steps of 2^-22 s, so a rest of exactly
// kTapDuration measures a step over it at most start instants; a microsecond
// of slack makes it a tap at every one.
constexpr double kTapClockSlack = 1e-6;

// One flag per process, shared by every window and cleared only by the delayed resets below.
const device::ProcessLocal<bool> blockTapFlag;

}  // namespace

bool QLEWindow::blockTap() {
    return blockTapFlag.get();
}

// Nothing happens while the application is locked. Event 1 is handled as the finger touching down
// and event 0 as it lifting. Any other event only schedules the sensor flag to clear 0.4 s later.
// Example: down at t and up at t + 0.15 is a tap; up at t + 0.5 releases the home button state
// instead.
void QLEWindow::observeEvent(const runtime::Id&, std::uint64_t event) {
    if (applicationIsLocked())
        return;
    if (event == 1) {
        sensorIsActive_ = true;
    } else {
        device::dispatchAfter(0.4, [window = self()] { window->sensorIsActive_ = false; });
        if (event != 0)
            return;
    }
    const double now = device::wallTime();
    if (event == 1) {
        if (controlStyle_ != ControlStyleTouch)
            setHomeButtonState(1);
        lastTouchDown_ = now;
        return;
    }
    if (now - lastTouchDown_ <= kTapDuration + kTapClockSlack)
        handleGesture(0);
    else if (controlStyle_ != ControlStyleTouch)
        setHomeButtonState(0);
    lastTouchUp_ = now;
}

// Only the tilt style reacts. State 0 waits 0.1 s, then dismisses if the window is still
// presenting, showing or waiting on the delay timer. State 1 dismisses a row already up, or else
// arms the delay timer.
void QLEWindow::setHomeButtonState(std::uint64_t state) {
    if (controlStyle_ != ControlStyleTilt)
        return;
    if (state == 0) {
        device::log("[QLE] state changed to 0");
        device::dispatchAfter(0.1, [window = self()] {
            const bool timerPending =
                window->presentDelayTimer_ && window->presentDelayTimer_->isValid();
            if (window->controlStyle_ == ControlStyleTilt &&
                (window->isPresenting_ || window->isShowing_ || timerPending))
                window->dismiss();
        });
        return;
    }
    if (state != 1)
        return;
    device::log("[QLE] state changed to 1");
    if (isPresenting_ || isShowing_) {
        dismiss();
        return;
    }
    // -1 matches no index, so the next selectIndicator call is never skipped as a repeat.
    lastSelectedIndicator_ = -1.0;
    device::log("[QLE] starting presentation timer");
    const float delay = setting("presentationDelay").floatValue();
    // A timer the field held before keeps running; presentDelayed cancels
    // whichever is left when the first one fires.
    presentDelayTimer_ =
        device::Timer::scheduled(static_cast<double>(delay), [weak = weakSelf()](device::Timer&) {
            if (auto window = weak.lock())
                window->presentDelayed();
        });
}

// Runs on the main queue. A pending tap is cancelled first, and that also sets blockTapFlag, so a
// second tap within 0.3 s cancels the first and is swallowed itself; neither runs the tap action.
// Gesture 0 schedules the tap action 0.3 s ahead. Gesture 1 runs the double-tap action and then,
// like gesture 2, blocks taps for 0.3 s; other values do nothing more.
void QLEWindow::handleGesture(std::uint64_t gesture) {
    device::dispatchAsync([window = self(), gesture] {
        window->disablePresentDelayTimer();
        window->disableGestureTimerAndBlockNextTap(false);
        if (window->isPresenting_ && window->controlStyle_ != ControlStyleTouch)
            window->dismiss();
        switch (gesture) {
            case 0:
                if (blockTapFlag.get())
                    return;
                window->gestureTimer_ =
                    device::Timer::scheduled(0.3, [weak = window->weakSelf()](device::Timer&) {
                        if (auto tapped = weak.lock())
                            tapped->handleTapTouchIDGesture();
                    });
                return;
            case 1:
                device::log("[QLE] doubletapped");
                window->handleDoubleTapTouchIDGesture();
                [[fallthrough]];
            case 2:
                device::log("[QLE] swiped");
                blockTapFlag.get() = true;
                device::dispatchAfter(0.3, [] { blockTapFlag.get() = false; });
                return;
            default:
                return;
        }
    });
}

// With no valid pending tap timer this does nothing. Otherwise it cancels the timer and blocks
// taps for 0.4 s. The argument is not read.
void QLEWindow::disableGestureTimerAndBlockNextTap(bool) {
    if (!gestureTimer_ || !gestureTimer_->isValid())
        return;
    gestureTimer_->invalidate();
    gestureTimer_.reset();
    device::log("[QLE] blocked tap");
    blockTapFlag.get() = true;
    device::dispatchAfter(0.4, [] {
        device::log("[QLE] unblocked tap");
        blockTapFlag.get() = false;
    });
}

void QLEWindow::handleTapTouchIDGesture() {
    disableGestureTimerAndBlockNextTap(true);
    runAction(setting("tapSensorAction"));
}

void QLEWindow::handleDoubleTapTouchIDGesture() {
    disableGestureTimerAndBlockNextTap(false);
    runAction(setting("doubleTapSensorAction"));
}

// Example: "Toggle Touch Mode" becomes QLEActionToggleTouchMode once the spaces are removed.
std::string QLEWindow::parseActionString(const foundation::Value& action) const {
    std::string name = foundation::format("QLEAction%@", {action});
    std::erase(name, ' ');
    return name;
}

// A name with no matching selector on the window runs nothing.
void QLEWindow::runAction(const foundation::Value& action) {
    const std::string selector = parseActionString(action);
    if (respondsToSelector(selector))
        runtime::send(self(), selector);
}

void QLEWindow::QLEActionBack() {
    postBackToFrontmostApplication();
}

void QLEWindow::QLEActionToggleTouchMode() {
    toggleTouchStyle(*this);
}

void QLEWindow::QLEActionHome() {
    returnToHomeScreen();
}

void QLEWindow::QLEActionSwitcher() {
    runtime::msgSend(mainSwitcher(), "toggleSwitcherNoninteractivelyWithSource:", std::int64_t{1});
}

void QLEWindow::QLEActionLock() {
    lockAfterDismissing();
}

}  // namespace quillet
