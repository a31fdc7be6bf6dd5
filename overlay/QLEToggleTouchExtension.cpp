/*
 * Provides the touch mode module, whose press switches the shared window's control style through
 * toggleTouchStyle.
 */
#include "overlay/QLEToggleTouchExtension.h"

#include <cstdint>

#include "overlay/QLEWindow.h"
#include "overlay/SystemActions.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

std::string QLEToggleTouchExtension::iconName() const {
    return "touch";
}

std::string QLEToggleTouchExtension::extensionName() const {
    return "Toggle Touch Mode";
}

std::string QLEToggleTouchExtension::descriptionText() const {
    return "Toggle touch mode (always on)";
}

void QLEToggleTouchExtension::performAction() {
    IndicatorView::performAction();
    // Nothing is toggled when the shared window could not be made, since sharedWindow then returns
    // null.
    if (const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow())
        toggleTouchStyle(*window);
}

}  // namespace quillet
