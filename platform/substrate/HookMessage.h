#pragma once

#include <memory>
#include <string_view>

#include "platform/runtime/Class.h"

namespace substrate {

// MSHookMessageEx: puts `replacement` in place of the class's method for
// `selector` and stores the implementation it replaced in `original`, through
// which the replacement calls on. A class that was not found installs nothing
// and leaves `original` as it was.
void MSHookMessageEx(runtime::Class* cls,
                     std::string_view selector,
                     runtime::Implementation replacement,
                     std::shared_ptr<const runtime::Implementation>* original);

}  // namespace substrate
