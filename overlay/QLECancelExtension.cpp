/*
 * The Cancel module: the "cancel" icon, with the base's action unchanged.
 */
#include "overlay/QLECancelExtension.h"

namespace quillet {

std::string QLECancelExtension::iconName() const {
    return "cancel";
}

std::string QLECancelExtension::extensionName() const {
    return "Cancel";
}

}  // namespace quillet
