/*
 * Handles the home-indicator swipe for the process's one switcher controller. Each delegate method
 * records its selector as a system effect, and only the end of a gesture goes further. That end
 * ignores a cancelled SwitcherGesture. Otherwise it goes home when HomeScreenState reports an app
 * in front, and records opening the switcher when it does not. Begin, update and the manager's end
 * of the transaction only record their selector.
 */
#include "platform/springboard/FluidSwitcherViewController.h"

#include "platform/device/System.h"
#include "platform/runtime/ClassTable.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/springboard/SwitcherGesture.h"

namespace springboard {

namespace {

// The process's controller, tied to the runtime class named kClassName; sharedInstance hands out
// what this holds.
const runtime::SharedInstance<FluidSwitcherViewController> processController(
    FluidSwitcherViewController::kClassName);

}  // namespace

std::shared_ptr<FluidSwitcherViewController> FluidSwitcherViewController::sharedInstance() {
    return processController.get();
}

bool FluidSwitcherViewController::gestureRecognizerShouldReceiveTouch(
    const runtime::Id&,
    const std::shared_ptr<uikit::Touch>&) {
    device::recordEffect("system gestureRecognizer:shouldReceiveTouch:");
    // Every touch is accepted, whatever the recognizer or touch.
    return true;
}

void FluidSwitcherViewController::fluidSwitcherGestureTransactionDidBeginGesture(
    const runtime::Id&,
    const runtime::Id&) {
    device::recordEffect("system fluidSwitcherGestureTransaction:didBeginGesture:");
}

void FluidSwitcherViewController::fluidSwitcherGestureTransactionDidUpdateGesture(
    const runtime::Id&,
    const runtime::Id&) {
    device::recordEffect("system fluidSwitcherGestureTransaction:didUpdateGesture:");
}

void FluidSwitcherViewController::fluidSwitcherGestureTransactionDidEndGesture(
    const runtime::Id&,
    const runtime::Id& gesture) {
    device::recordEffect("system fluidSwitcherGestureTransaction:didEndGesture:");
    // A gesture that is not a SwitcherGesture, or is null, counts as not cancelled, so it still
    // goes home or opens the switcher.
    const auto swipe = std::dynamic_pointer_cast<SwitcherGesture>(gesture);
    if (swipe && swipe->isCancelled())
        return;
    HomeScreenState& state = HomeScreenState::current();
    // An engaged identifier means an app is in front. From the home screen, state is left
    // unchanged and only the switcher's opening is recorded.
    if (state.frontmostBundleIdentifier()) {
        state.bringHomeScreenToFront();
        device::recordEffect("went home");
    } else {
        device::recordEffect("opened the switcher");
    }
}

void FluidSwitcherViewController::gestureManagerDidEndGestureTransaction(const runtime::Id&,
                                                                         const runtime::Id&) {
    device::recordEffect("system gestureManager:didEndGestureTransaction:");
}

}  // namespace springboard
