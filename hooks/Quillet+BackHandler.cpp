#include "hooks/HookState.h"
#include "hooks/QuilletHooks.h"
#include "overlay/Notifications.h"
#include "platform/device/System.h"
#include "platform/notify/DistributedNotificationCenter.h"
#include "platform/runtime/Messaging.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Bundle.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TabBarController.h"
#include "platform/uikit/Window.h"

namespace quillet {

namespace {

using uikit::NavigationController;
using uikit::TabBarController;
using uikit::ViewController;

std::size_t stackSize(const std::shared_ptr<NavigationController>& navigation) {
    return navigation ? navigation->viewControllers().size() : 0;
}

// Whether `controller` stands on screen as a modal presentation: presented
// itself, or the root of a presented navigation controller, or inside a tab
// bar controller that a tab bar controller presented.
bool isModal(const std::shared_ptr<ViewController>& controller) {
    if (!controller)
        return false;
    if (controller->presentingViewController())
        return true;
    // Two missing controllers are not the same controller, so a screen in no
    // navigation controller is not modal by this test.
    const std::shared_ptr<NavigationController> navigation = controller->navigationController();
    const std::shared_ptr<ViewController> presenter =
        navigation ? navigation->presentingViewController() : nullptr;
    if (presenter && presenter->presentedViewController() == navigation)
        return true;
    const std::shared_ptr<TabBarController> tabBar = controller->tabBarController();
    const std::shared_ptr<ViewController> tabBarPresenter =
        tabBar ? tabBar->presentingViewController() : nullptr;
    return std::dynamic_pointer_cast<TabBarController>(tabBarPresenter) != nullptr;
}

std::any isModalMethod(const runtime::Id&, runtime::Arguments& arguments) {
    return isModal(arguments.empty()
                       ? nullptr
                       : runtime::anyAs<std::shared_ptr<ViewController>>(arguments[0]));
}

// The controller on top of the screen, walking from the key window's root:
// presented controllers first, then a tab bar's selection, a navigation
// stack's top and a container's last child. Nothing where the walk reaches
// no controller.
std::shared_ptr<ViewController> topViewController(const std::shared_ptr<uikit::Application>& app) {
    const std::shared_ptr<uikit::Window> keyWindow = app ? app->keyWindow() : nullptr;
    std::shared_ptr<ViewController> controller =
        keyWindow ? keyWindow->rootViewController() : nullptr;
    while (controller) {
        if (std::shared_ptr<ViewController> presented = controller->presentedViewController()) {
            controller = presented;
        } else if (auto tabBar = std::dynamic_pointer_cast<TabBarController>(controller)) {
            controller = tabBar->selectedViewController();
        } else if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller)) {
            controller = navigation->viewControllers().empty()
                             ? nullptr
                             : navigation->viewControllers().back();
        } else if (!controller->childViewControllers().empty()) {
            controller = controller->childViewControllers().back();
        } else {
            return controller;
        }
    }
    return nullptr;
}

void goBack(const std::shared_ptr<uikit::Application>& app,
            const notify::DistributedNotification& notification) {
    auto found = notification.userInfo.find("bundleId");
    const std::string* bundleIdentifier =
        found == notification.userInfo.end() ? nullptr : found->second.asString();
    if (!bundleIdentifier || *bundleIdentifier != uikit::Bundle::mainBundle().bundleIdentifier())
        return;
    const std::shared_ptr<ViewController> top = topViewController(app);
    if (!top)
        return;
    const std::shared_ptr<NavigationController> navigation = top->navigationController();
    // Each step finds its navigation controller again when it runs, on the
    // screens as they are then.
    if (runtime::msgSend<bool>(app, "isModal:", top) && stackSize(navigation) == 1) {
        device::dispatchAsync([top] { top->dismissViewControllerAnimated(true, nullptr); });
    } else if (stackSize(navigation) >= 2) {
        device::dispatchAsync([top] {
            if (const auto current = top->navigationController())
                current->popViewControllerAnimated(true);
        });
    } else if (navigation && navigation->navigationController()) {
        device::dispatchAsync([top] {
            const auto inner = top->navigationController();
            if (const auto outer = inner ? inner->navigationController() : nullptr)
                outer->popViewControllerAnimated(true);
        });
    }
}

// Every application object made after the library loaded listens for the
// back action, for as long as the process lives.
std::any applicationInit(const runtime::Id& self, runtime::Arguments& arguments) {
    std::any initialised = callReplaced("init", self, arguments);
    const auto application = std::dynamic_pointer_cast<uikit::Application>(self);
    notify::DistributedNotificationCenter::addObserver(
        std::string(kBackNotification), std::nullopt,
        [application](const notify::DistributedNotification& notification) {
            goBack(application, notification);
        });
    return initialised;
}

}  // namespace

void installBackHandler(runtime::Class* application) {
    if (!application)
        return;
    application->addMethod("isModal:", isModalMethod);
    hookMethod(application, "init", applicationInit);
}

}  // namespace quillet
