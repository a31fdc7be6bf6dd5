/*
 * The Back module shows the "back" icon. When chosen, it runs the base action and then posts a
 * back request to the frontmost application.
 */
#include "overlay/QLEBackExtension.h"

#include <cstdint>

#include "overlay/QLEWindow.h"
#include "overlay/SystemActions.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

std::string QLEBackExtension::iconName() const {
    return "back";
}

std::string QLEBackExtension::extensionName() const {
    return "Back";
}

std::string QLEBackExtension::descriptionText() const {
    return "Android style universal back button";
}

void QLEBackExtension::performAction() {
    IndicatorView::performAction();
    postBackToFrontmostApplication();
}

}  // namespace quillet
