#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Class.h"

namespace uikit {
class Touch;
}

namespace quillet {

class QLEWindow;

// The hook file's process-wide state: the overlay window the hooks consult
// (empty until the home screen has launched), the touch of the running
// bottom-edge swipe, and the replaced implementations the hooks call on.
struct HookState {
    std::shared_ptr<QLEWindow> window;
    std::shared_ptr<uikit::Touch> cctouch;
    bool fluidSwitcherHooksInstalled = false;
    // One slot per replaced method, by selector; every hooked selector is
    // unique across the hooked classes.
    std::map<std::string, std::shared_ptr<const runtime::Implementation>, std::less<>> replaced;

    // The state of the current process.
    static HookState& current();
};

// Replaces the method of `cls` (nothing when the class was not found) and
// keeps the replaced implementation in its slot.
void hookMethod(runtime::Class* cls,
                std::string_view selector,
                runtime::Implementation replacement);

// Calls the implementation that `selector`'s hook replaced, with the same
// receiver and arguments, and answers its result.
std::any callReplaced(std::string_view selector,
                      const runtime::Id& self,
                      runtime::Arguments& arguments);

// The replacements that only pass the call on.
runtime::Implementation passingOn(std::string selector);

}  // namespace quillet
