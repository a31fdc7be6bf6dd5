/*
 * Makes an immutable blur effect of the given style, shared by pointer.
 */
#include "platform/uikit/BlurEffect.h"

namespace uikit {

std::shared_ptr<const BlurEffect> BlurEffect::effectWithStyle(BlurEffectStyle style) {
    return std::make_shared<const BlurEffect>(style);
}

}  // namespace uikit
