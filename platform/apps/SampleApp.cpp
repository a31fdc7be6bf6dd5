/*
 * Gives the sample app its launch screen stack and a way to find the screen that is showing.
 * didFinishLaunching builds a full-screen key window whose root is a navigation controller holding
 * one screen titled with the display name. topViewController walks down from that key window's
 * root. At each step it follows the presented controller, then the selected tab, then the last
 * child, and it stops at the first controller with none.
 */
#include "platform/apps/SampleApp.h"

#include "platform/runtime/ClassTable.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Screen.h"
#include "platform/uikit/TabBarController.h"
#include "platform/uikit/Window.h"

namespace apps {

void SampleApp::didFinishLaunching(const std::string& displayName) {
    auto screen = runtime::allocAsOrMake<uikit::ViewController>("UIViewController");
    screen->setTitle(displayName);
    auto navigation = runtime::allocAsOrMake<uikit::NavigationController>("UINavigationController");
    navigation->initWithRootViewController(screen);
    auto window = runtime::allocAsOrMake<uikit::Window>("UIWindow");
    // The window takes the main screen's bounds, then gets its root and becomes key, so later
    // walks from the key window start at this navigation controller.
    window->initWithFrame(uikit::Screen::main().bounds());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
}

std::shared_ptr<uikit::ViewController> SampleApp::topViewController() {
    const std::shared_ptr<uikit::Window> window = uikit::Application::shared()->keyWindow();
    std::shared_ptr<uikit::ViewController> controller =
        window ? window->rootViewController() : nullptr;
    while (controller) {
        // A presented controller wins over tabs and children. For example, a tab bar with a screen
        // presented over it yields the presented screen, not the selected tab.
        std::shared_ptr<uikit::ViewController> next = controller->presentedViewController();
        if (!next) {
            if (auto tabBar = std::dynamic_pointer_cast<uikit::TabBarController>(controller))
                next = tabBar->selectedViewController();
            else if (!controller->childViewControllers().empty())
                next = controller->childViewControllers().back();
        }
        if (!next)
            return controller;
        controller = next;
    }
    // Reached only when there is no key window or it has no root controller.
    return nullptr;
}

}  // namespace apps
