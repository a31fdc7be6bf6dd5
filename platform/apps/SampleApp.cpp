#include "platform/apps/SampleApp.h"

#include "platform/runtime/ClassTable.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Screen.h"
#include "platform/uikit/TabBarController.h"
#include "platform/uikit/Window.h"

namespace apps {

namespace {

// The screen that `controller` shows, presentations aside: a tab bar's
// selection, a container's last child (a navigation stack's top), down to a
// screen with no children.
std::shared_ptr<uikit::ViewController> shownScreen(
    std::shared_ptr<uikit::ViewController> controller) {
    while (true) {
        std::shared_ptr<uikit::ViewController> next;
        if (auto tabBar = std::dynamic_pointer_cast<uikit::TabBarController>(controller))
            next = tabBar->selectedViewController();
        else if (!controller->childViewControllers().empty())
            next = controller->childViewControllers().back();
        if (!next)
            return controller;
        controller = std::move(next);
    }
}

}  // namespace

void SampleApp::didFinishLaunching(const std::string& displayName) {
    auto screen = runtime::allocAsOrMake<uikit::ViewController>("UIViewController");
    screen->setTitle(displayName);
    auto navigation = runtime::allocAsOrMake<uikit::NavigationController>("UINavigationController");
    navigation->initWithRootViewController(screen);
    auto window = runtime::allocAsOrMake<uikit::Window>("UIWindow");
    window->initWithFrame(uikit::Screen::main().bounds());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
}

std::shared_ptr<uikit::ViewController> SampleApp::topViewController() {
    std::vector<std::shared_ptr<uikit::ViewController>> screens = screensOnView();
    return screens.empty() ? nullptr : std::move(screens.back());
}

std::vector<std::shared_ptr<uikit::ViewController>> SampleApp::screensOnView() {
    std::vector<std::shared_ptr<uikit::ViewController>> screens;
    const std::shared_ptr<uikit::Window> window = uikit::Application::shared()->keyWindow();
    std::shared_ptr<uikit::ViewController> layer = window ? window->rootViewController() : nullptr;
    while (layer) {
        screens.push_back(shownScreen(std::move(layer)));
        // A child answers for what its ancestors present.
        layer = screens.back()->presentedViewController();
    }
    return screens;
}

}  // namespace apps
