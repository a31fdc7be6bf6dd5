/*
 * The Search module runs the base action and then sends the application two messages in order,
 * each with a null argument.
 */
#include "overlay/QLESearchExtension.h"

#include <cstdint>

#include "overlay/QLEWindow.h"
#include "overlay/SystemActions.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

std::string QLESearchExtension::iconName() const {
    return "search";
}

std::string QLESearchExtension::extensionName() const {
    return "Search";
}

std::string QLESearchExtension::descriptionText() const {
    return "Opens spotlight";
}

void QLESearchExtension::performAction() {
    IndicatorView::performAction();
    // The home screen shortcut goes first, and Spotlight is brought up after it.
    tellApplication("_handleGotoHomeScreenShortcut:", runtime::Id());
    tellApplication("_bringUPSpotlight:", runtime::Id());
}

}  // namespace quillet
