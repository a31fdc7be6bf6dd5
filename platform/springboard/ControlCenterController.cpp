/*
 * Stands in for the control centre's pull-down handle. Each grabber-tongue message is recorded as
 * a system effect, and the sender, touch, distance and velocity are ignored, so the recorded
 * sequence is the only trace a pull leaves.
 */
#include "platform/springboard/ControlCenterController.h"

#include "platform/device/System.h"
#include "platform/runtime/ClassTable.h"

namespace springboard {

namespace {

const runtime::SharedInstance<ControlCenterController> processController(
    ControlCenterController::kClassName);

}  // namespace

std::shared_ptr<ControlCenterController> ControlCenterController::sharedInstance() {
    return processController.get();
}

bool ControlCenterController::grabberTongueShouldReceiveTouch(
    const runtime::Id&,
    const std::shared_ptr<uikit::Touch>&) {
    device::recordEffect("system grabberTongue:shouldReceiveTouch:");
    // Every touch is accepted, whatever the sender.
    return true;
}

void ControlCenterController::grabberTongueBeganPulling(const runtime::Id&, double, double) {
    device::recordEffect("system grabberTongueBeganPulling:withDistance:andVelocity:");
}

void ControlCenterController::grabberTongueUpdatedPulling(const runtime::Id&, double, double) {
    device::recordEffect("system grabberTongueUpdatedPulling:withDistance:andVelocity:");
}

void ControlCenterController::grabberTongueEndedPulling(const runtime::Id&, double, double) {
    device::recordEffect("system grabberTongueEndedPulling:withDistance:andVelocity:");
    // Only an ended pull counts as opening the control centre; a begun, updated or cancelled pull
    // records just its own message.
    device::recordEffect("opened the control centre");
}

void ControlCenterController::grabberTongueCanceledPulling(const runtime::Id&, double, double) {
    device::recordEffect("system grabberTongueCanceledPulling:withDistance:andVelocity:");
}

}  // namespace springboard
