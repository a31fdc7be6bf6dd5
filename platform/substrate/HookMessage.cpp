/*
 * Swaps a method through the class's replaceMethod and hands back the implementation it replaced.
 * A null out-pointer still installs the replacement but discards the old one.
 */
#include "platform/substrate/HookMessage.h"

#include <string>

namespace substrate {

void MSHookMessageEx(runtime::Class* cls,
                     std::string_view selector,
                     runtime::Implementation replacement,
                     std::shared_ptr<const runtime::Implementation>* original) {
    if (!cls)
        return;
    std::shared_ptr<const runtime::Implementation> replaced =
        cls->replaceMethod(std::string(selector), std::move(replacement));
    if (original)
        *original = std::move(replaced);
}

}  // namespace substrate
