/*
 * Hooks two families of bottom-edge gesture callbacks, the grabber-tongue pulls and the
 * fluid-switcher gesture transactions, so the overlay window can take over the swipe. The touch
 * filters store the offered touch in HookState's cctouch; the began, updated and ended hooks then
 * consult the overlay through a WindowReference and either drive it, presenting, dragging,
 * dismissing or switching its control style, or pass the call on to the replaced implementation.
 * The grabber hooks swallow the call when they act, while the fluid hooks pass it on except for
 * updates inside the bottom band.
 */
#include "hooks/HookState.h"
#include "hooks/QuilletHooks.h"
#include "hooks/WindowReference.h"
#include "platform/device/System.h"
#include "platform/runtime/Messaging.h"
#include "platform/uikit/Screen.h"
#include "platform/uikit/Touch.h"

namespace quillet {

namespace {

constexpr const char* kGrabberBegan = "grabberTongueBeganPulling:withDistance:andVelocity:";
constexpr const char* kGrabberUpdated = "grabberTongueUpdatedPulling:withDistance:andVelocity:";
constexpr const char* kGrabberEnded = "grabberTongueEndedPulling:withDistance:andVelocity:";
constexpr const char* kGrabberCanceled = "grabberTongueCanceledPulling:withDistance:andVelocity:";
constexpr const char* kFluidBegan = "fluidSwitcherGestureTransaction:didBeginGesture:";
constexpr const char* kFluidUpdated = "fluidSwitcherGestureTransaction:didUpdateGesture:";
constexpr const char* kFluidEnded = "fluidSwitcherGestureTransaction:didEndGesture:";
constexpr const char* kFluidTransactionEnded = "gestureManager:didEndGestureTransaction:";

// Above this distance from the bottom edge a home-indicator swipe belongs to
// the system.
constexpr double kBottomBandHeight = 120;

// A fresh reference on each call, to the window in the current process's state.
WindowReference window() {
    return WindowReference(HookState::current().window);
}

// The row is up or coming up, or a finger is on the sensor or just left it.
bool upOrArmed(const WindowReference& overlay) {
    return overlay.isShowing() || overlay.isPresenting() || overlay.sensorIsActive();
}

bool rowDown(const WindowReference& overlay) {
    return !overlay.isShowing() && !overlay.isPresenting();
}

bool inBottomBand(const std::shared_ptr<uikit::Touch>& touch) {
    // A null touch gives y = 0, outside the band unless the screen is at most 120 points tall; on
    // a screen 812 tall the band is y above 692.
    const double y = touch ? touch->locationInView(touch->view()).y : 0;
    return y > uikit::Screen::main().bounds().height - kBottomBandHeight;
}

// Both touch filters keep the touch they are offered, for the updates.
runtime::Implementation touchFilter(std::string selector, bool logs) {
    return [selector = std::move(selector), logs](const runtime::Id& self,
                                                  runtime::Arguments& arguments) {
        // Only the fluid-switcher filter logs.
        if (logs)
            device::log("[QLE] fluid got touches");
        // The touch is the second argument; with fewer than two arguments the stored touch is
        // cleared.
        HookState::current().cctouch =
            arguments.size() > 1 ? runtime::anyAs<std::shared_ptr<uikit::Touch>>(arguments[1])
                                 : nullptr;
        return callReplaced(selector, self, arguments);
    };
}

std::any grabberBegan(const runtime::Id& self, runtime::Arguments& arguments) {
    const WindowReference overlay = window();
    // When the row is neither up nor armed, or the overlay uses touch control, the pull goes to
    // the system; otherwise the overlay takes it, switches to drag control and counts as showing,
    // and the original never runs.
    if (!upOrArmed(overlay) || overlay.controlStyle() == QLEWindow::ControlStyleTouch)
        return callReplaced(kGrabberBegan, self, arguments);
    overlay.handleGesture(2);
    overlay.setControlStyle(QLEWindow::ControlStyleDrag);
    overlay.setIsShowing(true);
    return {};
}

std::any grabberUpdated(const runtime::Id& self, runtime::Arguments& arguments) {
    const WindowReference overlay = window();
    // Updates reach the overlay only in drag control, with the touch the filter stored, which may
    // be null.
    if (!upOrArmed(overlay) || overlay.controlStyle() != QLEWindow::ControlStyleDrag)
        return callReplaced(kGrabberUpdated, self, arguments);
    overlay.draggingDidChange(HookState::current().cctouch.get());
    return {};
}

// Serves both the ended and the canceled pull; the captured selector picks which original to call
// on.
runtime::Implementation grabberEnded(std::string selector) {
    return
        [selector = std::move(selector)](const runtime::Id& self, runtime::Arguments& arguments) {
            const WindowReference overlay = window();
            if (!upOrArmed(overlay) || overlay.controlStyle() != QLEWindow::ControlStyleDrag)
                return callReplaced(selector, self, arguments);
            // After a drag the overlay is dismissed, returns to tilt control and drops the stored
            // touch.
            overlay.dismiss();
            overlay.setControlStyle(QLEWindow::ControlStyleTilt);
            HookState::current().cctouch = nullptr;
            return std::any();
        };
}

std::any fluidBegan(const runtime::Id& self, runtime::Arguments& arguments) {
    device::log("[QLE] Began");
    const WindowReference overlay = window();
    // The row is presented with a delay only when it is down and touch control is off; the system
    // gets the begin either way.
    if (rowDown(overlay) && overlay.controlStyle() != QLEWindow::ControlStyleTouch) {
        overlay.presentDelayed();
        overlay.setControlStyle(QLEWindow::ControlStyleDrag);
    }
    return callReplaced(kFluidBegan, self, arguments);
}

std::any fluidUpdated(const runtime::Id& self, runtime::Arguments& arguments) {
    const WindowReference overlay = window();
    if (overlay.controlStyle() == QLEWindow::ControlStyleTouch)
        return callReplaced(kFluidUpdated, self, arguments);
    const std::shared_ptr<uikit::Touch> touch = HookState::current().cctouch;
    // Inside the band the row follows the finger and the system never sees the update; above it
    // the indicator is cleared and the update passes on, so the system takes the swipe.
    if (inBottomBand(touch)) {
        if (rowDown(overlay))
            overlay.presentDelayed();
        overlay.draggingDidChange(touch.get());
        return {};
    }
    overlay.selectIndicator(QLEWindow::kNoIndicator);
    return callReplaced(kFluidUpdated, self, arguments);
}

runtime::Implementation fluidEnded(std::string selector) {
    return
        [selector = std::move(selector)](const runtime::Id& self, runtime::Arguments& arguments) {
            // Dismisses unless touch control is on, clears the stored touch in either case and
            // always calls on.
            const WindowReference overlay = window();
            if (overlay.controlStyle() != QLEWindow::ControlStyleTouch)
                overlay.dismiss();
            HookState::current().cctouch = nullptr;
            return callReplaced(selector, self, arguments);
        };
}

}  // namespace

// A null class makes every hookMethod call here do nothing; ended and canceled share one handler.
void installGrabberHooks(runtime::Class* controller) {
    hookMethod(controller, "grabberTongue:shouldReceiveTouch:",
               touchFilter("grabberTongue:shouldReceiveTouch:", false));
    hookMethod(controller, kGrabberBegan, grabberBegan);
    hookMethod(controller, kGrabberUpdated, grabberUpdated);
    hookMethod(controller, kGrabberEnded, grabberEnded(kGrabberEnded));
    hookMethod(controller, kGrabberCanceled, grabberEnded(kGrabberCanceled));
}

// Both the gesture's end and the transaction's end run the same handler, each calling on to its
// own original.
void installFluidSwitcherHooks(runtime::Class* controller) {
    hookMethod(controller, "gestureRecognizer:shouldReceiveTouch:",
               touchFilter("gestureRecognizer:shouldReceiveTouch:", true));
    hookMethod(controller, kFluidBegan, fluidBegan);
    hookMethod(controller, kFluidUpdated, fluidUpdated);
    hookMethod(controller, kFluidEnded, fluidEnded(kFluidEnded));
    hookMethod(controller, kFluidTransactionEnded, fluidEnded(kFluidTransactionEnded));
}

}  // namespace quillet
