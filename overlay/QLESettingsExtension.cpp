#include "overlay/QLESettingsExtension.h"

#include "overlay/BlockAction.h"
#include "overlay/QLEWindow.h"
#include "overlay/SubActions.h"
#include "platform/uikit/Image.h"

namespace quillet {

namespace {

// Flips the window's lock state. Once set, the module row comes back;
// once cleared, the overlay closes. The Lock module's own action follows.
void toggleLockBlock(const foundation::Value&) {
    const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow();
    if (!window)
        return;
    window->setLocked(!window->locked());
    if (window->locked())
        window->popStack();
    else
        window->dismiss();
}

}  // namespace

std::string QLESettingsExtension::iconName() const {
    return "settings";
}

std::string QLESettingsExtension::extensionName() const {
    return "Settings";
}

std::string QLESettingsExtension::descriptionText() const {
    return "Quillet settings";
}

void QLESettingsExtension::performAction() {
    IndicatorView::performAction();
    const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow();
    const bool locked = window && window->locked();
    // The name "Lock" makes the indicator a Lock module.
    auto lock = std::make_shared<BlockAction>("Lock", imageFromString(locked ? "unlock" : "lock"),
                                              foundation::Value(), toggleLockBlock);
    presentSubActions({lock, cancelAction()});
}

std::shared_ptr<const uikit::Image> QLESettingsExtension::imageFromString(
    std::string_view name) const {
    return iconFileNamed(name);
}

}  // namespace quillet
