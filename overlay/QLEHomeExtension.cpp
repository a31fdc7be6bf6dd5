/*
 * The Home module shows the "home" icon. After the base action it returns to the home screen,
 * except in the tilt control style.
 */
#include "overlay/QLEHomeExtension.h"

#include <cstdint>

#include "overlay/QLEWindow.h"
#include "overlay/SystemActions.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

bool QLEHomeExtension::initWithFrame(uikit::Rect frame) {
    // Adds nothing to the base's build.
    return IndicatorView::initWithFrame(frame);
}

std::string QLEHomeExtension::iconName() const {
    return "home";
}

std::string QLEHomeExtension::extensionName() const {
    return "Home";
}

std::string QLEHomeExtension::descriptionText() const {
    return "Standard home button actions";
}

void QLEHomeExtension::performAction() {
    IndicatorView::performAction();
    // In the tilt style the home button's own press goes home already.
    const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow();
    // With no shared window, nothing happens after the base step.
    if (window && window->controlStyle() != QLEWindow::ControlStyleTilt)
        returnToHomeScreen();
}

}  // namespace quillet
