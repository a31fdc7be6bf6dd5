/*
 * Binds an icon to an app on init and hands out that app's image on request. The format of each
 * request is recorded in the process's call record before anything else, even when no image
 * results.
 */
#include "platform/springboard/ApplicationIcon.h"

#include "platform/device/CallRecord.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/springboard/InstalledApplication.h"

namespace springboard {

runtime::Id ApplicationIcon::initWithApplication(const runtime::Id& application) {
    // A cast that fails leaves no application, and generateIconImage then returns nothing.
    application_ = std::dynamic_pointer_cast<InstalledApplication>(application);
    return shared_from_this();
}

std::shared_ptr<const uikit::Image> ApplicationIcon::generateIconImage(int format) const {
    device::CallRecord::current().record("generateIconImage:", {format});
    if (!application_)
        return nullptr;
    // The app as installed now: one removed since gives no icon.
    const std::shared_ptr<InstalledApplication> installed =
        HomeScreenState::current().installedApplication(application_->bundleIdentifier());
    return installed ? installed->icon() : nullptr;
}

}  // namespace springboard
