/*
 * Drives the simulated front app as a user would. Each input finds the front app's process through
 * the home screen's state and runs a closure inside a scope for that process. Actions then run the
 * device's due events, while read-outs use the same scope without running any events. Screens are
 * built by allocating runtime classes by name, and the top screen comes from SampleApp's walk down
 * from the key window.
 */
#include "platform/apps/AppInput.h"

#include "platform/apps/SampleApp.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/runtime/ClassTable.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TabBarController.h"
#include "platform/uikit/Window.h"

namespace apps {

namespace {

std::shared_ptr<uikit::ViewController> newScreen(const std::string& title) {
    auto screen = runtime::allocAsOrMake<uikit::ViewController>("UIViewController");
    screen->setTitle(title);
    return screen;
}

std::shared_ptr<uikit::TabBarController> rootTabBar() {
    // Only a tab bar controller that is the key window's root counts; one nested deeper or
    // presented gives nothing.
    const std::shared_ptr<uikit::Window> window = uikit::Application::shared()->keyWindow();
    return window ? std::dynamic_pointer_cast<uikit::TabBarController>(window->rootViewController())
                  : nullptr;
}

}  // namespace

AppInput::AppInput(device::Device& device) : device_(device) {}

bool AppInput::push(const std::string& title) {
    // Starts true, so when no app is in front and the closure never runs, push reports true.
    bool pushed = true;
    act([&] {
        const std::shared_ptr<uikit::ViewController> top = SampleApp::topViewController();
        auto navigation = std::dynamic_pointer_cast<uikit::NavigationController>(top);
        // A top screen that is not itself a navigation controller falls back to the navigation
        // stack it sits in.
        if (!navigation && top)
            navigation = top->navigationController();
        if (navigation)
            navigation->pushViewController(newScreen(title), true);
        // Set inside the closure, so the result comes from the front app's process.
        pushed = navigation != nullptr;
    });
    return pushed;
}

void AppInput::present(const std::string& title) {
    act([&] {
        if (const auto top = SampleApp::topViewController())
            top->presentViewController(newScreen(title), true, nullptr);
    });
}

void AppInput::presentNavigation(const std::string& title) {
    act([&] {
        auto navigation =
            runtime::allocAsOrMake<uikit::NavigationController>("UINavigationController");
        navigation->initWithRootViewController(newScreen(title));
        // With no top screen, the new controllers are built and then dropped without being shown.
        if (const auto top = SampleApp::topViewController())
            top->presentViewController(navigation, true, nullptr);
    });
}

void AppInput::showTabs(const std::vector<std::string>& titles) {
    act([&] {
        // One navigation controller is made per title, in the order given, so tab i holds a screen
        // titled titles[i].
        std::vector<std::shared_ptr<uikit::ViewController>> tabs;
        for (const std::string& title : titles) {
            auto navigation =
                runtime::allocAsOrMake<uikit::NavigationController>("UINavigationController");
            navigation->initWithRootViewController(newScreen(title));
            tabs.push_back(navigation);
        }
        auto tabBar = runtime::allocAsOrMake<uikit::TabBarController>("UITabBarController");
        tabBar->setViewControllers(tabs);
        // Replacing the root drops whatever controller the window showed before.
        if (const std::shared_ptr<uikit::Window> window = uikit::Application::shared()->keyWindow())
            window->setRootViewController(tabBar);
    });
}

void AppInput::selectTab(std::size_t index) {
    act([&] {
        if (const auto tabBar = rootTabBar())
            tabBar->setSelectedIndex(index);
    });
}

std::optional<std::size_t> AppInput::tabCount() const {
    std::optional<std::size_t> count;
    inFrontApp([&] {
        if (const auto tabBar = rootTabBar())
            count = tabBar->viewControllers().size();
    });
    return count;
}

std::optional<std::string> AppInput::topScreenTitle() const {
    std::optional<std::string> title;
    inFrontApp([&] {
        if (const auto top = SampleApp::topViewController())
            title = top->screenTitle();
    });
    return title;
}

std::optional<std::string> AppInput::presentedScreenTitle() const {
    std::optional<std::string> title;
    inFrontApp([&] {
        const auto top = SampleApp::topViewController();
        // Only a top screen that has a presenting controller counts; a screen reached only through
        // pushes or tabs gives nothing.
        if (top && top->presentingViewController())
            title = top->screenTitle();
    });
    return title;
}

device::Process* AppInput::frontProcess() const {
    // The front app is known only from SpringBoard's state, so without a SpringBoard process
    // nothing counts as front.
    device::Process* springBoard = device_.process("SpringBoard");
    if (!springBoard)
        return nullptr;
    const std::optional<std::string> front =
        springboard::HomeScreenState::in(*springBoard).frontmostBundleIdentifier();
    if (!front)
        return nullptr;
    // Returns the first process whose bundle identifier matches; if none matches, the result is
    // null.
    for (device::Process* process : device_.processes()) {
        if (process->bundleIdentifier() == *front)
            return process;
    }
    return nullptr;
}

void AppInput::act(const std::function<void()>& action) {
    // Due events run only when the action ran, and after the process scope has already ended
    // inside inFrontApp.
    if (inFrontApp(action))
        device_.runDue();
}

bool AppInput::inFrontApp(const std::function<void()>& action) const {
    device::Process* process = frontProcess();
    if (!process)
        return false;
    // The scope is held for the whole run of the action and ends when this function returns.
    device::ProcessScope scope(*process);
    action();
    return true;
}

}  // namespace apps
