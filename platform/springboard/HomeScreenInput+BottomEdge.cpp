/*
 * Drives a swipe up from the bottom edge through HomeScreenInput. swipeBegin builds a touch and a
 * SwitcherGesture into swipe_, offers the touch, then sends the begin. swipeMove updates the
 * touch, and swipeEnd or swipeCancel finish it and clear swipe_. The device's hasHomeButton picks
 * the target for every phase: the control centre's grabber, or the fluid switcher. Every step
 * after the first passes swipe_->origin to act, so a home screen that never took the swipe, or has
 * ended, receives none of the rest.
 */
#include "platform/device/Device.h"
#include "platform/device/System.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/ControlCenterController.h"
#include "platform/springboard/FluidSwitcherViewController.h"
#include "platform/springboard/HomeScreenInput.h"
#include "platform/springboard/SwitcherGesture.h"
#include "platform/uikit/Screen.h"
#include "platform/uikit/Touch.h"
#include "platform/uikit/View.h"

namespace springboard {

namespace {

// A fresh NSObject to pass as the grabber, recognizer or transaction argument; an empty Id when
// that class is not found.
runtime::Id newObject() {
    runtime::Class* cls = runtime::classNamed("NSObject");
    return cls ? cls->alloc() : runtime::Id();
}

}  // namespace

HomeScreenInput::Reach HomeScreenInput::swipeBegin(uikit::Point point) {
    // A swipe that no home screen takes is still one swipe: its rest is lost
    // with it.
    swipe_ = Swipe{};
    // Read before act, so the origin names the home screen running as the swipe starts, or none.
    const std::optional<int> homeScreen = runningHomeScreen();
    // If no home screen runs, the lambda never runs and swipe_ stays the engaged empty Swipe. Its
    // origin then has no home screen, so a later move or end returns beganWithoutHomeScreen rather
    // than idle.
    Reach reach = act([&] {
        // The system's gesture view covers the screen from its origin, so a
        // touch's location in it is the screen point.
        auto view = std::make_shared<uikit::View>();
        view->initWithFrame(uikit::Screen::main().bounds());
        auto touch = std::make_shared<uikit::Touch>(view, nullptr, point, 0, device::mediaTime());
        // startTime is the base of the mean velocity that sendGrabber computes.
        swipe_ =
            Swipe{touch, point, device::mediaTime(), SwitcherGesture::make(), Origin{homeScreen}};
    });
    if (reach != Reach::delivered)
        return reach;
    // The grabber on a device with a home button, the switcher gesture on one
    // without, each offered the touch first.
    const bool grabber = device_.screen().hasHomeButton;
    // Passing the origin matters here: the first act ran due events, and if those ended the home
    // screen this returns homeScreenEnded.
    reach = act(
        [this, grabber] {
            if (grabber) {
                runtime::msgSend(ControlCenterController::sharedInstance(),
                                 "grabberTongue:shouldReceiveTouch:", newObject(), swipe_->touch);
            } else {
                runtime::msgSend(FluidSwitcherViewController::sharedInstance(),
                                 "gestureRecognizer:shouldReceiveTouch:", newObject(),
                                 swipe_->touch);
            }
        },
        swipe_->origin);
    if (reach != Reach::delivered)
        return reach;
    return grabber ? sendGrabber("grabberTongueBeganPulling:withDistance:andVelocity:")
                   : sendFluidSwitcher("fluidSwitcherGestureTransaction:didBeginGesture:");
}

HomeScreenInput::Reach HomeScreenInput::swipeMove(uikit::Point point, double force) {
    // No swipe under way: the result is delivered while a home screen runs, noHomeScreen
    // otherwise.
    if (!swipe_)
        return idle();
    Reach reach = act(
        [&] { swipe_->touch->update(uikit::TouchPhase::moved, point, force, device::mediaTime()); },
        swipe_->origin);
    if (reach != Reach::delivered)
        return reach;
    return device_.screen().hasHomeButton
               ? sendGrabber("grabberTongueUpdatedPulling:withDistance:andVelocity:")
               : sendFluidSwitcher("fluidSwitcherGestureTransaction:didUpdateGesture:");
}

HomeScreenInput::Reach HomeScreenInput::swipeEnd() {
    return endSwipe(false);
}

HomeScreenInput::Reach HomeScreenInput::swipeCancel() {
    return endSwipe(true);
}

HomeScreenInput::Reach HomeScreenInput::endSwipe(bool cancelled) {
    if (!swipe_)
        return idle();
    Reach reach = act(
        [&] {
            // The end keeps the last moved point, with zero force.
            const uikit::Point last = swipe_->touch->locationInWindow();
            swipe_->touch->update(
                cancelled ? uikit::TouchPhase::cancelled : uikit::TouchPhase::ended, last, 0,
                device::mediaTime());
            // Marking the gesture cancelled is what makes didEndGesture skip going home, because
            // the fluid switcher gets the same end message for both outcomes.
            if (cancelled)
                std::static_pointer_cast<SwitcherGesture>(swipe_->gesture)->cancel();
        },
        swipe_->origin);
    if (reach == Reach::delivered && device_.screen().hasHomeButton) {
        reach = sendGrabber(cancelled ? "grabberTongueCanceledPulling:withDistance:andVelocity:"
                                      : "grabberTongueEndedPulling:withDistance:andVelocity:");
    } else if (reach == Reach::delivered) {
        reach = sendFluidSwitcher("fluidSwitcherGestureTransaction:didEndGesture:");
        // The manager's end of the transaction follows only if the gesture's end was delivered.
        if (reach == Reach::delivered)
            reach = sendFluidSwitcher("gestureManager:didEndGestureTransaction:", true);
    }
    // Cleared whatever the reach, so a later move or end without a new begin is idle.
    swipe_.reset();
    return reach;
}

HomeScreenInput::Reach HomeScreenInput::sendGrabber(const char* selector) {
    return act(
        [this, selector] {
            // Pulling up is a positive distance; the velocity is the mean
            // since the swipe began.
            const uikit::Touch& touch = *swipe_->touch;
            // Screen y grows downward. For example, a start at y 800 and a touch now at y 600
            // gives 200; after 0.5 s the velocity is 400 per second. Pulling down gives negative
            // values.
            const double distance = swipe_->start.y - touch.locationInWindow().y;
            const double elapsed = device::mediaTime() - swipe_->startTime;
            // Zero elapsed time gives zero velocity instead of a division by zero.
            const double velocity = elapsed > 0 ? distance / elapsed : 0;
            runtime::msgSend(ControlCenterController::sharedInstance(), selector, newObject(),
                             distance, velocity);
        },
        swipe_->origin);
}

HomeScreenInput::Reach HomeScreenInput::sendFluidSwitcher(const char* selector,
                                                          bool endsTransaction) {
    return act(
        [this, selector, endsTransaction] {
            const runtime::Id controller = FluidSwitcherViewController::sharedInstance();
            // For the manager's message the transaction argument is the gesture itself. The
            // gesture messages pass the gesture as both transaction and gesture.
            if (endsTransaction)
                runtime::msgSend(controller, selector, newObject(), swipe_->gesture);
            else
                runtime::msgSend(controller, selector, swipe_->gesture, swipe_->gesture);
        },
        swipe_->origin);
}

}  // namespace springboard
