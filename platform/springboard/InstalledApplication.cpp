/*
 * Builds an installed-app record as an instance of the runtime's SBApplication class where the
 * process knows it, so runtime code can message it, otherwise as a plain C++ object. Either way
 * the fields are then filled from the arguments.
 */
#include "platform/springboard/InstalledApplication.h"

#include "platform/runtime/ClassTable.h"

namespace springboard {

std::shared_ptr<InstalledApplication> InstalledApplication::make(
    std::string bundleIdentifier,
    std::string displayName,
    bool visible,
    std::shared_ptr<const uikit::Image> icon) {
    auto application = runtime::allocAs<InstalledApplication>(kClassName);
    // Without the runtime class the record still serves C++ callers.
    if (!application)
        application = std::make_shared<InstalledApplication>();
    application->bundleIdentifier_ = std::move(bundleIdentifier);
    application->displayName_ = std::move(displayName);
    application->visible_ = visible;
    application->icon_ = std::move(icon);
    return application;
}

}  // namespace springboard
