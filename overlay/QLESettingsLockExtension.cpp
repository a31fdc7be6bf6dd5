/*
 * Supplies the fixed icon and display-name strings for a lock module indicator.
 */
#include "overlay/QLESettingsLockExtension.h"

namespace quillet {

std::string QLESettingsLockExtension::iconName() const {
    return "lock";
}

std::string QLESettingsLockExtension::extensionName() const {
    return "Lock";
}

}  // namespace quillet
