/*
 * Builds view controllers and navigation stacks by class name through the runtime, and reads the
 * effect lines from the current device's log.
 */
#include "tests/platform/uikit/ViewControllerFixture.h"

#include "platform/runtime/ClassTable.h"

namespace uikit {

std::shared_ptr<ViewController> ViewControllerFixture::screen(std::string title) {
    auto controller = runtime::allocAs<ViewController>("UIViewController");
    controller->setTitle(std::move(title));
    return controller;
}

std::shared_ptr<NavigationController> ViewControllerFixture::navigation(
    const std::vector<std::shared_ptr<ViewController>>& screens) {
    auto controller = runtime::allocAs<NavigationController>("UINavigationController");
    // The stack holds the screens in the given order.
    controller->setViewControllers(screens);
    return controller;
}

std::vector<std::string> ViewControllerFixture::effects() {
    // The log belongs to the device, so after start() replaces the device, the list begins empty.
    return device().log().lines(device::LogKind::effect);
}

}  // namespace uikit
