/*
 * Simulates home-button presses as fixed sequences of HomeHardwareButton selectors. Each public
 * method opens a press with beginPress, sends its selectors through sendButtons and closes it with
 * endPress. Meanwhile buttonPressedOn_ holds the home screen that took the press's first selector.
 * tripleClick builds on the double click's sequence, and hold advances the device clock between
 * down and up. buttonDown and buttonUp split one press across two calls.
 */
#include "platform/device/Device.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/HomeHardwareButton.h"
#include "platform/springboard/HomeScreenInput.h"

namespace springboard {

namespace {

// In seconds; a hold shorter than this sends no longPress:.
constexpr double kLongPressDelay = 0.5;

}  // namespace

HomeScreenInput::Reach HomeScreenInput::sendButtons(std::initializer_list<const char*> selectors) {
    for (const char* selector : selectors) {
        // Read before act, so the press's origin is the home screen running when its first
        // selector is sent.
        const std::optional<int> homeScreen = runningHomeScreen();
        // The first selector of a press goes without an origin, to whichever home screen runs.
        // Later ones must reach that same process.
        const Reach reach = act(
            [selector] {
                const runtime::Id button = HomeHardwareButton::sharedInstance();
                // This selector takes no argument; every other one gets a new event object.
                if (std::string_view(selector) == "observeAnyPressUp") {
                    runtime::msgSend(button, selector);
                    return;
                }
                runtime::Class* eventClass = runtime::classNamed("NSObject");
                runtime::msgSend(button, selector,
                                 eventClass ? eventClass->alloc() : runtime::Id());
            },
            buttonPressedOn_);
        // Set even when the first send failed. For example, buttonDown with no home screen leaves
        // an origin with none, so a later buttonUp returns beganWithoutHomeScreen.
        if (!buttonPressedOn_)
            buttonPressedOn_ = Origin{homeScreen};
        if (reach != Reach::delivered)
            return reach;
    }
    return Reach::delivered;
}

HomeScreenInput::Reach HomeScreenInput::sendDoubleClick() {
    return sendButtons({"initialButtonDown:", "initialButtonUp:", "observeAnyPressUp",
                        "doublePressDown:", "doublePressUp:", "observeAnyPressUp"});
}

void HomeScreenInput::beginPress() {
    buttonPressedOn_.reset();
}

// Clears the origin whatever the reach, so the next press starts fresh.
HomeScreenInput::Reach HomeScreenInput::endPress(Reach reach) {
    buttonPressedOn_.reset();
    return reach;
}

HomeScreenInput::Reach HomeScreenInput::click() {
    beginPress();
    return endPress(sendButtons(
        {"initialButtonDown:", "initialButtonUp:", "singlePressUp:", "observeAnyPressUp"}));
}

HomeScreenInput::Reach HomeScreenInput::doubleClick() {
    beginPress();
    return endPress(sendDoubleClick());
}

HomeScreenInput::Reach HomeScreenInput::tripleClick() {
    beginPress();
    Reach reach = sendDoubleClick();
    // The third press is sent only if the whole double click was delivered.
    if (reach == Reach::delivered)
        reach = sendButtons({"triplePressUp:", "observeAnyPressUp"});
    return endPress(reach);
}

HomeScreenInput::Reach HomeScreenInput::hold(double seconds) {
    beginPress();
    Reach reach = sendButtons({"initialButtonDown:"});
    // For example, hold(2) sends initialButtonDown:, runs 0.5 s, sends longPress:, then runs the
    // remaining 1.5 s before the release. hold(0.3) just runs 0.3 s and releases. Time advances
    // even when a send failed.
    if (seconds >= kLongPressDelay) {
        device_.runFor(kLongPressDelay);
        if (reach == Reach::delivered)
            reach = sendButtons({"longPress:"});
        seconds -= kLongPressDelay;
    }
    device_.runFor(seconds);
    if (reach == Reach::delivered)
        reach = sendButtons({"initialButtonUp:", "observeAnyPressUp"});
    return endPress(reach);
}

HomeScreenInput::Reach HomeScreenInput::doubleTap() {
    beginPress();
    return endPress(sendButtons({"doubleTapUp:"}));
}

HomeScreenInput::Reach HomeScreenInput::buttonDown() {
    beginPress();
    // No endPress here: the press stays open so that buttonUp continues it with the same origin.
    return sendButtons({"initialButtonDown:"});
}

HomeScreenInput::Reach HomeScreenInput::buttonUp() {
    return endPress(sendButtons({"initialButtonUp:", "singlePressUp:", "observeAnyPressUp"}));
}

}  // namespace springboard
