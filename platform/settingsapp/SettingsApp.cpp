/*
 * Launches the Settings app's interface. It installs the preference loader, builds the root list,
 * wraps it in a navigation controller and puts that in a window. It then makes the window key and
 * visible and keeps it in a process-local slot that navigationController reads back.
 */
#include "platform/settingsapp/SettingsApp.h"

#include "platform/device/ProcessLocal.h"
#include "platform/runtime/ClassTable.h"
#include "platform/settingsapp/PreferenceLoader.h"
#include "platform/settingsapp/SettingsListController.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Screen.h"
#include "platform/uikit/Window.h"

namespace settingsapp {

namespace {

const device::ProcessLocal<std::shared_ptr<uikit::Window>> settingsWindow;

}  // namespace

void SettingsApp::finishLaunching(substrate::Loader imageLoader) {
    PreferenceLoader::install(std::move(imageLoader));
    auto root = std::make_shared<SettingsListController>();
    root->setTitle(kRootTitle);
    auto navigation = runtime::allocAsOrMake<uikit::NavigationController>("UINavigationController");
    navigation->initWithRootViewController(root);
    auto window = runtime::allocAsOrMake<uikit::Window>("UIWindow");
    window->initWithFrame(uikit::Screen::main().bounds());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    // The slot keeps the window alive. Until it is set, navigationController answers null.
    settingsWindow.get() = window;
}

std::shared_ptr<uikit::NavigationController> SettingsApp::navigationController() {
    const std::shared_ptr<uikit::Window>& window = settingsWindow.get();
    // A root view controller that is not a navigation controller also gives null.
    return window ? std::dynamic_pointer_cast<uikit::NavigationController>(
                        window->rootViewController())
                  : nullptr;
}

}  // namespace settingsapp
