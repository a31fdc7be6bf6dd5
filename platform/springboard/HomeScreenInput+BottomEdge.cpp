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

runtime::Id newObject() {
    runtime::Class* cls = runtime::classNamed("NSObject");
    return cls ? cls->alloc() : runtime::Id();
}

}  // namespace

void HomeScreenInput::swipeBegin(uikit::Point point) {
    if (!springBoard())
        return;
    swipe_.reset();
    act([&] {
        // The system's gesture view covers the screen from its origin, so a
        // touch's location in it is the screen point.
        auto view = std::make_shared<uikit::View>();
        view->initWithFrame(uikit::Screen::main().bounds());
        auto touch = std::make_shared<uikit::Touch>(view, nullptr, point, 0, device::mediaTime());
        swipe_ = Swipe{touch, point, device::mediaTime(), SwitcherGesture::make()};
    });
    if (device_.screen().hasHomeButton) {
        act([this] {
            runtime::msgSend(ControlCenterController::sharedInstance(),
                             "grabberTongue:shouldReceiveTouch:", newObject(), swipe_->touch);
        });
        sendGrabber("grabberTongueBeganPulling:withDistance:andVelocity:");
    } else {
        act([this] {
            runtime::msgSend(FluidSwitcherViewController::sharedInstance(),
                             "gestureRecognizer:shouldReceiveTouch:", newObject(), swipe_->touch);
        });
        sendFluidSwitcher("fluidSwitcherGestureTransaction:didBeginGesture:");
    }
}

void HomeScreenInput::swipeMove(uikit::Point point, double force) {
    if (!swipe_ || !springBoard())
        return;
    act([&] {
        swipe_->touch->update(uikit::TouchPhase::moved, point, force, device::mediaTime());
    });
    if (device_.screen().hasHomeButton)
        sendGrabber("grabberTongueUpdatedPulling:withDistance:andVelocity:");
    else
        sendFluidSwitcher("fluidSwitcherGestureTransaction:didUpdateGesture:");
}

void HomeScreenInput::swipeEnd() {
    endSwipe(false);
}

void HomeScreenInput::swipeCancel() {
    endSwipe(true);
}

void HomeScreenInput::endSwipe(bool cancelled) {
    if (!swipe_ || !springBoard())
        return;
    act([&] {
        const uikit::Point last = swipe_->touch->locationInWindow();
        swipe_->touch->update(cancelled ? uikit::TouchPhase::cancelled : uikit::TouchPhase::ended,
                              last, 0, device::mediaTime());
        if (cancelled)
            std::static_pointer_cast<SwitcherGesture>(swipe_->gesture)->cancel();
    });
    if (device_.screen().hasHomeButton) {
        sendGrabber(cancelled ? "grabberTongueCanceledPulling:withDistance:andVelocity:"
                              : "grabberTongueEndedPulling:withDistance:andVelocity:");
    } else {
        sendFluidSwitcher("fluidSwitcherGestureTransaction:didEndGesture:");
        sendFluidSwitcher("gestureManager:didEndGestureTransaction:", true);
    }
    swipe_.reset();
}

void HomeScreenInput::sendGrabber(const char* selector) {
    act([this, selector] {
        // Pulling up is a positive distance; the velocity is the mean since
        // the swipe began.
        const uikit::Touch& touch = *swipe_->touch;
        const double distance = swipe_->start.y - touch.locationInWindow().y;
        const double elapsed = device::mediaTime() - swipe_->startTime;
        const double velocity = elapsed > 0 ? distance / elapsed : 0;
        runtime::msgSend(ControlCenterController::sharedInstance(), selector, newObject(), distance,
                         velocity);
    });
}

void HomeScreenInput::sendFluidSwitcher(const char* selector, bool endsTransaction) {
    act([this, selector, endsTransaction] {
        const runtime::Id controller = FluidSwitcherViewController::sharedInstance();
        if (endsTransaction)
            runtime::msgSend(controller, selector, newObject(), swipe_->gesture);
        else
            runtime::msgSend(controller, selector, swipe_->gesture, swipe_->gesture);
    });
}

}  // namespace springboard
