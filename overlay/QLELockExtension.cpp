/*
 * The Lock module: the "lock" icon. Its action runs the base step and then calls
 * lockAfterDismissing.
 */
#include "overlay/QLELockExtension.h"

#include <cstdint>

#include "overlay/QLEWindow.h"
#include "overlay/SystemActions.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

std::string QLELockExtension::iconName() const {
    return "lock";
}

std::string QLELockExtension::extensionName() const {
    return "Lock";
}

std::string QLELockExtension::descriptionText() const {
    return "Simulate the lock button";
}

void QLELockExtension::performAction() {
    IndicatorView::performAction();
    lockAfterDismissing();
}

}  // namespace quillet
