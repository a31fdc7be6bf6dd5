/*
 * Checks windows and the shared application within the fixture's process. It covers which window
 * is key, which windows the application lists and keeps alive, and that both belong to a single
 * process. makeWindow builds each window through the runtime, sized to the main screen's bounds,
 * at a chosen level. The last tests swap in a principal application class inside another process,
 * and replace the device to check that screen geometry follows the device model.
 */
#include "platform/uikit/Window.h"

#include <gtest/gtest.h>

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Classes.h"
#include "platform/uikit/Screen.h"
#include "tests/platform/uikit/UIKitFixture.h"

namespace uikit {
namespace {

using WindowTest = UIKitFixture;

std::shared_ptr<Window> makeWindow(double level = kWindowLevelNormal) {
    auto window = runtime::allocAs<Window>("UIWindow");
    window->initWithFrame(Screen::main().bounds());
    window->setWindowLevel(level);
    return window;
}

TEST_F(WindowTest, OnlyOneWindowIsKey) {
    auto first = makeWindow();
    auto second = makeWindow();
    // A new window starts hidden, and no window is key until one asks to be.
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(Application::shared()->keyWindow(), nullptr);

    first->makeKeyAndVisible();
    EXPECT_FALSE(first->isHidden());
    EXPECT_TRUE(first->isKeyWindow());
    second->makeKeyAndVisible();
    EXPECT_TRUE(second->isKeyWindow());
    EXPECT_FALSE(first->isKeyWindow());
    EXPECT_EQ(Application::shared()->keyWindow(), second);

    second->setHidden(true);
    // Hiding the key window leaves no key window at all; first does not take over.
    EXPECT_EQ(Application::shared()->keyWindow(), nullptr);
}

TEST_F(WindowTest, ApplicationListsLiveWindowsBackToFrontAndKeepsShownOnesAlive) {
    auto alert = makeWindow(kWindowLevelAlert);
    auto normal = makeWindow(kWindowLevelNormal);
    std::weak_ptr<Window> shown;
    std::weak_ptr<Window> dropped;
    {
        auto statusBar = makeWindow(kWindowLevelStatusBar);
        // Only this window is shown, so the application keeps it alive after the block's reference
        // ends. The hidden window made beside it is released.
        statusBar->setHidden(false);
        shown = statusBar;
        dropped = makeWindow();
    }
    EXPECT_TRUE(dropped.expired());
    ASSERT_FALSE(shown.expired());
    // Windows are listed by level, back to front: normal, then status bar, then alert.
    EXPECT_EQ(Application::shared()->windows(),
              (std::vector<std::shared_ptr<Window>>{normal, shown.lock(), alert}));

    shown.lock()->setHidden(true);
    // Hiding the window drops the application's hold, which was the last one left.
    EXPECT_TRUE(shown.expired());
}

TEST_F(WindowTest, WindowsBelongToTheirProcess) {
    auto window = makeWindow();
    window->makeKeyAndVisible();
    device::Process& other = device().launch("Notes", "com.example.notes");
    device::ProcessScope inOther(other);
    // Inside another process's scope, the application is that process's own, and it has no
    // windows.
    EXPECT_EQ(Application::shared()->keyWindow(), nullptr);
    EXPECT_TRUE(Application::shared()->windows().empty());
}

class SpringBoardApplication : public Application {};

TEST_F(WindowTest, SharedApplicationComesFromThePrincipalClass) {
    EXPECT_EQ(Application::shared()->className(), "UIApplication");

    device::Process& springBoard = device().launch("Home", "com.apple.springboard");
    device::ProcessScope inSpringBoard(springBoard);
    // The subclass is defined and made the principal class before this process first asks for its
    // shared application.
    runtime::ClassTable::current().define("SpringBoard", "UIApplication",
                                          runtime::factoryOf<SpringBoardApplication>());
    Application::setPrincipalClassName("SpringBoard");
    auto shared = Application::shared();
    EXPECT_EQ(shared->className(), "SpringBoard");
    EXPECT_NE(std::dynamic_pointer_cast<SpringBoardApplication>(shared), nullptr);
    // The class message answers the same instance as shared().
    EXPECT_EQ(runtime::msgSendToClass<std::shared_ptr<Application>>(
                  runtime::classNamed("UIApplication"), "sharedApplication"),
              shared);
}

struct ScreenCase {
    device::ScreenModel model;
    Rect bounds;
    double bottomInset;
};

TEST_F(WindowTest, ScreenFollowsTheDeviceModel) {
    const ScreenCase cases[] = {
        {device::ScreenModel::iphone8, {0, 0, 375, 667}, 0},
        {device::ScreenModel::iphonex, {0, 0, 375, 812}, 34},
    };
    for (const ScreenCase& each : cases) {
        // Each case replaces the device with one of the case's model.
        start(each.model);
        EXPECT_EQ(Screen::main().bounds(), each.bounds);
        EXPECT_EQ(Screen::main().bottomSafeAreaInset(), each.bottomInset);
        EXPECT_EQ(makeWindow()->bounds(), each.bounds);
    }
}

}  // namespace
}  // namespace uikit
