#include "overlay/QLEScreenShotExtension.h"

#include <cstdint>

#include "overlay/QLEWindow.h"
#include "overlay/SystemActions.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

std::string QLEScreenShotExtension::iconName() const {
    return "screenshot";
}

std::string QLEScreenShotExtension::extensionName() const {
    return "Screenshot";
}

std::string QLEScreenShotExtension::descriptionText() const {
    return "Take a screenshot";
}

void QLEScreenShotExtension::performAction() {
    // The row goes first, so that it is not in the picture.
    if (const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow())
        window->dismiss();
    IndicatorView::performAction();
    tellApplication("takeScreenshot");
}

}  // namespace quillet
