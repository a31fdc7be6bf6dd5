/*
 * Home-button handlers for the process's one button object. Each records "system SELECTOR" first,
 * so the record keeps the order in which selectors were sent. Only singlePressUp changes
 * HomeScreenState. The other handlers add at most a line of effect text naming the system's
 * response.
 */
#include "platform/springboard/HomeHardwareButton.h"

#include "platform/device/System.h"
#include "platform/runtime/ClassTable.h"
#include "platform/springboard/HomeScreenState.h"

namespace springboard {

namespace {

// The process's button, tied to the runtime class named kClassName.
const runtime::SharedInstance<HomeHardwareButton> processButton(HomeHardwareButton::kClassName);

}  // namespace

std::shared_ptr<HomeHardwareButton> HomeHardwareButton::sharedInstance() {
    return processButton.get();
}

void HomeHardwareButton::initialButtonDown(const runtime::Id&) {
    device::recordEffect("system initialButtonDown:");
}

void HomeHardwareButton::initialButtonUp(const runtime::Id&) {
    device::recordEffect("system initialButtonUp:");
}

void HomeHardwareButton::singlePressUp(const runtime::Id&) {
    device::recordEffect("system singlePressUp:");
    HomeScreenState& state = HomeScreenState::current();
    // On the home screen a single press stops here, so "went home" is not recorded.
    if (!state.frontmostBundleIdentifier())
        return;
    state.bringHomeScreenToFront();
    // Recorded only after the state change, so the record never claims a return home that did not
    // happen.
    device::recordEffect("went home");
}

void HomeHardwareButton::doublePressDown(const runtime::Id&) {
    device::recordEffect("system doublePressDown:");
}

void HomeHardwareButton::doublePressUp(const runtime::Id&) {
    device::recordEffect("system doublePressUp:");
    device::recordEffect("opened the switcher");
}

void HomeHardwareButton::triplePressUp(const runtime::Id&) {
    device::recordEffect("system triplePressUp:");
    device::recordEffect("toggled the accessibility shortcut");
}

void HomeHardwareButton::longPress(const runtime::Id&) {
    device::recordEffect("system longPress:");
    device::recordEffect("started the voice assistant");
}

void HomeHardwareButton::doubleTapUp(const runtime::Id&) {
    device::recordEffect("system doubleTapUp:");
    device::recordEffect("started reachability");
}

void HomeHardwareButton::observeAnyPressUp() {
    device::recordEffect("system observeAnyPressUp");
}

}  // namespace springboard
