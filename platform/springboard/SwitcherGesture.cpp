/*
 * Makes a gesture from the runtime class where known, else a plain object, uncancelled either way.
 */
#include "platform/springboard/SwitcherGesture.h"

#include "platform/runtime/ClassTable.h"

namespace springboard {

std::shared_ptr<SwitcherGesture> SwitcherGesture::make() {
    auto gesture = runtime::allocAs<SwitcherGesture>(kClassName);
    return gesture ? gesture : std::make_shared<SwitcherGesture>();
}

}  // namespace springboard
