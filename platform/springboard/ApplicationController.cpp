/*
 * Serves the runtime's register of apps. It keeps one instance per process in a SharedInstance and
 * answers lookups from the current HomeScreenState, so each call sees the apps installed at that
 * moment.
 */
#include "platform/springboard/ApplicationController.h"

#include "platform/runtime/ClassTable.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/springboard/InstalledApplication.h"

namespace springboard {

namespace {

const runtime::SharedInstance<ApplicationController> processController(
    ApplicationController::kClassName);

}  // namespace

std::shared_ptr<ApplicationController> ApplicationController::sharedInstance() {
    return processController.get();
}

std::shared_ptr<InstalledApplication> ApplicationController::applicationWithBundleIdentifier(
    std::string bundleIdentifier) const {
    return HomeScreenState::current().installedApplication(bundleIdentifier);
}

}  // namespace springboard
