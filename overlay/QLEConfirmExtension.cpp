/*
 * The Confirm module: the "ok" icon, with the base's action unchanged.
 */
#include "overlay/QLEConfirmExtension.h"

namespace quillet {

std::string QLEConfirmExtension::iconName() const {
    return "ok";
}

std::string QLEConfirmExtension::extensionName() const {
    return "Confirm";
}

}  // namespace quillet
