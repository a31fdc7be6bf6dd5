#include "hooks/HookState.h"
#include "hooks/QuilletHooks.h"
#include "hooks/WindowReference.h"
#include "overlay/IndicatorView.h"
#include "platform/device/System.h"
#include "platform/foundation/Format.h"
#include "platform/runtime/ClassTable.h"

namespace quillet {

namespace {

// The Home module lets the system's own press through as well; its class is
// looked up at every test.
bool isHomeModule(const std::shared_ptr<IndicatorView>& indicator) {
    runtime::Class* home = runtime::classNamed("QLEHomeExtension");
    return home && indicator && indicator->isKindOfClass(home);
}

// A release goes to the window while the row shows, and for a moment after a
// module ran, so that the click that ran it reaches no system action.
runtime::Implementation releaseHook(std::string selector) {
    return
        [selector = std::move(selector)](const runtime::Id& self, runtime::Arguments& arguments) {
            const WindowReference window(HookState::current().window);
            const bool showing = window.isShowing();
            const bool performing = !showing && window.isPreformingAction();
            if ((!showing && !performing) || window.controlStyle() == QLEWindow::ControlStyleTouch)
                return callReplaced(selector, self, arguments);
            if (isHomeModule(window.currentSelectedIndicator()))
                callReplaced(selector, self, arguments);
            window.homeButtonTouchUp();
            return std::any();
        };
}

runtime::Implementation pressHook(std::string selector) {
    return
        [selector = std::move(selector)](const runtime::Id& self, runtime::Arguments& arguments) {
            const WindowReference window(HookState::current().window);
            if (!window.isShowing() || window.controlStyle() == QLEWindow::ControlStyleTouch)
                return callReplaced(selector, self, arguments);
            if (isHomeModule(window.currentSelectedIndicator()))
                callReplaced(selector, self, arguments);
            window.homeButtonTouchDown();
            return std::any();
        };
}

std::any longPress(const runtime::Id& self, runtime::Arguments& arguments) {
    const WindowReference window(HookState::current().window);
    if (!window.isShowing() || window.controlStyle() == QLEWindow::ControlStyleTouch)
        return callReplaced("longPress:", self, arguments);
    const std::shared_ptr<IndicatorView> selected = window.currentSelectedIndicator();
    if (isHomeModule(selected)) {
        device::log(foundation::format("[QLE] long press: %@", {selected->className()}));
        callReplaced("longPress:", self, arguments);
    }
    window.homeButtonTouchUp();
    return {};
}

std::any doubleTapUp(const runtime::Id& self, runtime::Arguments& arguments) {
    const WindowReference window(HookState::current().window);
    const foundation::Value& action = window.setting("doubleTapSensorAction");
    // A value that is not text is compared as what it is, so it is not
    // "Do Nothing" either.
    const std::string* text = action.asString();
    if (!action.isNone() && !(text && *text == "Do Nothing")) {
        window.handleGesture(1);
        return {};
    }
    return callReplaced("doubleTapUp:", self, arguments);
}

}  // namespace

void installHomeButtonHooks(runtime::Class* button) {
    hookMethod(button, "observeAnyPressUp", releaseHook("observeAnyPressUp"));
    hookMethod(button, "singlePressUp:", releaseHook("singlePressUp:"));
    hookMethod(button, "doublePressUp:", releaseHook("doublePressUp:"));
    hookMethod(button, "triplePressUp:", releaseHook("triplePressUp:"));
    hookMethod(button, "initialButtonUp:", releaseHook("initialButtonUp:"));
    hookMethod(button, "initialButtonDown:", pressHook("initialButtonDown:"));
    hookMethod(button, "doublePressDown:", pressHook("doublePressDown:"));
    hookMethod(button, "longPress:", longPress);
    hookMethod(button, "doubleTapUp:", doubleTapUp);
}

}  // namespace quillet
