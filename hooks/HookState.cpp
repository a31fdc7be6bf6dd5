/*
 * Keeps hook state per simulated process and, for each hooked selector, the implementation its
 * hook replaced, so a replacement can call on to it by selector alone.
 */
#include "hooks/HookState.h"

#include "platform/device/ProcessLocal.h"
#include "platform/substrate/HookMessage.h"

namespace quillet {

namespace {

const device::ProcessLocal<HookState> processHookState;

}  // namespace

HookState& HookState::current() {
    return processHookState.get();
}

void hookMethod(runtime::Class* cls,
                std::string_view selector,
                runtime::Implementation replacement) {
    if (!cls)
        return;
    // The map's operator[] makes an empty slot the first time a selector is hooked; map entries
    // never move, so the slot's address stays valid for MSHookMessageEx to fill while later hooks
    // add entries.
    std::shared_ptr<const runtime::Implementation>& slot =
        HookState::current().replaced[std::string(selector)];
    substrate::MSHookMessageEx(cls, selector, std::move(replacement), &slot);
}

std::any callReplaced(std::string_view selector,
                      const runtime::Id& self,
                      runtime::Arguments& arguments) {
    const HookState& state = HookState::current();
    auto found = state.replaced.find(selector);
    // An unknown selector or an empty slot answers an empty std::any without calling anything.
    if (found == state.replaced.end() || !found->second)
        return {};
    // A copy keeps the implementation alive while it runs.
    const std::shared_ptr<const runtime::Implementation> implementation = found->second;
    return (*implementation)(self, arguments);
}

runtime::Implementation passingOn(std::string selector) {
    return
        [selector = std::move(selector)](const runtime::Id& self, runtime::Arguments& arguments) {
            return callReplaced(selector, self, arguments);
        };
}

}  // namespace quillet
