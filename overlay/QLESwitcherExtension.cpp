/*
 * Provides the switcher module: a fixed icon, name and description, and a press that asks the main
 * switcher to activate without interaction.
 */
#include "overlay/QLESwitcherExtension.h"

#include <cstdint>

#include "overlay/QLEWindow.h"
#include "overlay/SystemActions.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

std::string QLESwitcherExtension::iconName() const {
    return "layers";
}

std::string QLESwitcherExtension::extensionName() const {
    return "Switcher";
}

std::string QLESwitcherExtension::descriptionText() const {
    return "Show the app switcher";
}

// Base handling runs first. Unlike the window's Switcher action, which toggles, this press only
// ever activates.
void QLESwitcherExtension::performAction() {
    IndicatorView::performAction();
    runtime::msgSend(mainSwitcher(),
                     "activateSwitcherNoninteractivelyWithSource:", std::int64_t{1});
}

}  // namespace quillet
