#include "platform/device/Device.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/HomeHardwareButton.h"
#include "platform/springboard/HomeScreenInput.h"

namespace springboard {

namespace {

constexpr double kLongPressDelay = 0.5;

}  // namespace

void HomeScreenInput::sendButton(const char* selector) {
    act([selector] {
        const runtime::Id button = HomeHardwareButton::sharedInstance();
        if (std::string_view(selector) == "observeAnyPressUp") {
            runtime::msgSend(button, selector);
            return;
        }
        runtime::Class* eventClass = runtime::classNamed("NSObject");
        runtime::msgSend(button, selector, eventClass ? eventClass->alloc() : runtime::Id());
    });
}

void HomeScreenInput::click() {
    sendButton("initialButtonDown:");
    sendButton("initialButtonUp:");
    sendButton("singlePressUp:");
    sendButton("observeAnyPressUp");
}

void HomeScreenInput::doubleClick() {
    sendButton("initialButtonDown:");
    sendButton("initialButtonUp:");
    sendButton("observeAnyPressUp");
    sendButton("doublePressDown:");
    sendButton("doublePressUp:");
    sendButton("observeAnyPressUp");
}

void HomeScreenInput::tripleClick() {
    doubleClick();
    sendButton("triplePressUp:");
    sendButton("observeAnyPressUp");
}

void HomeScreenInput::hold(double seconds) {
    sendButton("initialButtonDown:");
    if (seconds >= kLongPressDelay) {
        device_.runFor(kLongPressDelay);
        sendButton("longPress:");
        seconds -= kLongPressDelay;
    }
    device_.runFor(seconds);
    sendButton("initialButtonUp:");
    sendButton("observeAnyPressUp");
}

void HomeScreenInput::doubleTap() {
    sendButton("doubleTapUp:");
}

void HomeScreenInput::buttonDown() {
    sendButton("initialButtonDown:");
}

void HomeScreenInput::buttonUp() {
    sendButton("initialButtonUp:");
    sendButton("singlePressUp:");
    sendButton("observeAnyPressUp");
}

}  // namespace springboard
