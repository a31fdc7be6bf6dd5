/*
 * The QuickSwitchApp sub-action: the "switch" icon and its own name, with the base's action
 * unchanged.
 */
#include "overlay/QLEQuickSwitchAppExtension.h"

namespace quillet {

std::string QLEQuickSwitchAppExtension::iconName() const {
    return "switch";
}

std::string QLEQuickSwitchAppExtension::extensionName() const {
    return "QuickSwitchApp";
}

}  // namespace quillet
