/*
 * Tests that the Back module makes the front app go back one step: it pops the top screen of the
 * stack the cases pick, dismisses a presented stack that cannot pop, and leaves other arrangements
 * alone. The fixture enables only the Back module, boots, then installs and launches one app and
 * keeps its process. Helpers build titled screens and stacks inside that app, read the app's
 * effects from the device log a slice at a time, and fire the window's back action. A
 * parameterized suite runs arrangements of stacks, presentations, tabs and child containers. It
 * checks the effect text, the new top title, and that at most one animated pop or dismiss call
 * reached the app. Other tests cover pop notifications aimed at no app or another app, the home
 * screen, a pop the app makes itself, and `isModal:`.
 */
#include <gtest/gtest.h>

#include <functional>

#include "overlay/QLEWindow.h"
#include "platform/apps/AppInput.h"
#include "platform/device/CallRecord.h"
#include "platform/notify/DistributedNotificationCenter.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TabBarController.h"
#include "platform/uikit/Window.h"
#include "tests/hooks/HooksFixture.h"

namespace quillet {
namespace {

using uikit::NavigationController;
using uikit::TabBarController;
using uikit::ViewController;

// The title set here is the one that effects such as `popped "C"` and `topScreenTitle()` report.
std::shared_ptr<ViewController> screen(const std::string& title) {
    auto controller = runtime::allocAsOrMake<ViewController>("UIViewController");
    controller->setTitle(title);
    return controller;
}

// Builds a stack with one screen per title, the last title on top. An empty list gives a stack
// with no screens, as in the EmptyStack case.
std::shared_ptr<NavigationController> stack(std::vector<std::string> titles) {
    auto navigation = runtime::allocAsOrMake<NavigationController>("UINavigationController");
    std::vector<std::shared_ptr<ViewController>> screens;
    for (const std::string& title : titles)
        screens.push_back(screen(title));
    navigation->setViewControllers(screens);
    return navigation;
}

// Settings are written before `boot()` so the hooks start with only the Back module. `notes` stays
// null if no front process appears after the launch, which the first test asserts.
class BackHandlerTest : public HooksFixture {
  protected:
    BackHandlerTest() : apps(device()) {
        writeSettings({{"modules", foundation::Array{"Back"}}});
        boot();
        input.installApp("com.example.notes", "Notes");
        input.launch("com.example.notes");
        notes = apps.frontProcess();
    }

    // Runs `build` inside the app with its key window.
    void inApp(const std::function<void(uikit::Window&)>& build) {
        // Makes the app's process current while `build` runs, so the shared application and its
        // key window are the app's and not the system's.
        device::ProcessScope inNotes(*notes);
        build(*uikit::Application::shared()->keyWindow());
    }

    // Effects of the app since the last call.
    std::vector<std::string> appEffects() {
        // `seen` is kept across calls, so each call returns only entries appended since the
        // previous one. Calling it and dropping the result skips the effects an arrangement made
        // on its own.
        std::vector<std::string> found;
        const auto& entries = device().log().entries();
        for (; seen < entries.size(); ++seen) {
            if (entries[seen].kind == device::LogKind::effect && entries[seen].process == "Notes")
                found.emplace_back(entries[seen].text);
        }
        return found;
    }

    // The back action reaches the app through a posted notification, and the app's handler queues
    // its step. Nothing changes on screen until `runDue()` runs that step.
    void goBack() {
        window()->QLEActionBack();
        device().runDue();
    }

    apps::AppInput apps;
    device::Process* notes = nullptr;
    // Index of the first log entry that `appEffects()` has not yet looked at.
    std::size_t seen = 0;
};

// A fresh app shows one screen titled with its name, so going back has nothing to pop and leaves
// no effect.
TEST_F(BackHandlerTest, AnAppStartsWithOneScreenTitledWithItsName) {
    ASSERT_TRUE(notes);
    EXPECT_EQ(apps.topScreenTitle(), "Notes");
    goBack();
    EXPECT_TRUE(appEffects().empty());
}

// This goes through the row. Bringing it up, selecting indicator 0 (Back) and clicking runs the
// module, which pops only "Draft" from Notes, Note, Draft.
TEST_F(BackHandlerTest, TheBackModulePopsTheTopScreen) {
    apps.push("Note");
    apps.push("Draft");
    bringRowUp();
    window()->selectIndicator(0);
    input.click();
    EXPECT_EQ(appEffects(), std::vector<std::string>{"popped \"Draft\""});
    EXPECT_EQ(apps.topScreenTitle(), "Note");
}

// The three posts name another bundle, carry no bundleId, and carry a number as the bundleId. None
// of them matches the app, so none changes its screens.
TEST_F(BackHandlerTest, ANotificationForAnotherAppOrForNoneChangesNothing) {
    apps.push("Note");
    notify::DistributedNotificationCenter::post("com.kestro.quillet.messagingcenter.pop",
                                                std::nullopt, {{"bundleId", "com.example.mail"}});
    notify::DistributedNotificationCenter::post("com.kestro.quillet.messagingcenter.pop",
                                                std::nullopt, {});
    notify::DistributedNotificationCenter::post("com.kestro.quillet.messagingcenter.pop",
                                                std::nullopt, {{"bundleId", 7}});
    device().runDue();
    EXPECT_TRUE(appEffects().empty());
}

// `arrange` runs inside the app with its key window. `effects` lists what one back step should
// leave. A null `topAfter` skips the title check.
struct ScreensCase {
    const char* name;
    std::function<void(uikit::Window&, apps::AppInput&)> arrange;
    std::vector<std::string> effects;
    const char* topAfter;
};

class BackOutcomeTest : public BackHandlerTest,
                        public ::testing::WithParamInterface<ScreensCase> {};

// The arrangement's own pushes and presentations run first. Discarding their effects leaves only
// what the back step causes.
TEST_P(BackOutcomeTest, GoesBackAsTheScreensAllow) {
    inApp([&](uikit::Window& window) { GetParam().arrange(window, apps); });
    appEffects();
    goBack();
    EXPECT_EQ(appEffects(), GetParam().effects);
    if (GetParam().topAfter) {
        EXPECT_EQ(apps.topScreenTitle(), GetParam().topAfter);
    }
    // One step at most, always animated.
    const device::CallRecord& calls = device::CallRecord::in(*notes);
    std::size_t steps = 0;
    for (const char* step :
         {"popViewControllerAnimated:", "dismissViewControllerAnimated:completion:"}) {
        steps += calls.count(step);
        if (calls.count(step)) {
            EXPECT_EQ(calls.last(step), device::CallRecord::Arguments{true}) << step;
        }
    }
    EXPECT_EQ(steps, GetParam().effects.empty() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens,
    BackOutcomeTest,
    ::testing::Values(
        ScreensCase{"ThreeScreens",
                    [](uikit::Window& window, apps::AppInput&) {
                        // Pops "C" and leaves "B" on top.
                        window.setRootViewController(stack({"A", "B", "C"}));
                    },
                    {"popped \"C\""},
                    "B"},
        ScreensCase{"OneScreen", [](uikit::Window&, apps::AppInput&) {}, {}, "Notes"},
        ScreensCase{
            "EmptyStack",
            [](uikit::Window& window, apps::AppInput&) { window.setRootViewController(stack({})); },
            {},
            nullptr},
        ScreensCase{"PresentedStackOfOne",
                    [](uikit::Window& window, apps::AppInput&) {
                        // A presented stack of one cannot pop, so the whole stack is dismissed and
                        // the root's "Notes" shows again.
                        window.rootViewController()->presentViewController(stack({"P"}), true,
                                                                           nullptr);
                    },
                    {"dismissed \"P\""},
                    "Notes"},
        ScreensCase{"PresentedStackOfTwoOverTheRootsOwn",
                    [](uikit::Window& window, apps::AppInput&) {
                        // The presented stack takes precedence over the root stack: "Q" is popped
                        // from it while the root's "A", "B" stay untouched.
                        window.setRootViewController(stack({"A", "B"}));
                        window.rootViewController()->presentViewController(stack({"P", "Q"}), true,
                                                                           nullptr);
                    },
                    {"popped \"Q\""},
                    "P"},
        ScreensCase{"BarePresentedScreen",
                    [](uikit::Window& window, apps::AppInput&) {
                        // A presented screen outside any stack is neither popped nor dismissed, so
                        // "Sheet" stays on top.
                        window.rootViewController()->presentViewController(screen("Sheet"), true,
                                                                           nullptr);
                    },
                    {},
                    "Sheet"},
        ScreensCase{"TabWithTwoScreens",
                    [](uikit::Window& window, apps::AppInput& apps) {
                        // `selectTab(1)` chooses the second tab, and only that tab's stack pops
                        // "Deeper".
                        auto tabs = runtime::allocAsOrMake<TabBarController>("UITabBarController");
                        tabs->setViewControllers({stack({"One"}), stack({"Two", "Deeper"})});
                        window.setRootViewController(tabs);
                        apps.selectTab(1);
                    },
                    {"popped \"Deeper\""},
                    "Two"},
        ScreensCase{"PresentedTabBar",
                    [](uikit::Window& window, apps::AppInput&) {
                        // A presented tab bar whose stack holds one screen is dismissed as a
                        // whole.
                        auto tabs = runtime::allocAsOrMake<TabBarController>("UITabBarController");
                        tabs->setViewControllers({stack({"Sheet"})});
                        window.rootViewController()->presentViewController(tabs, true, nullptr);
                    },
                    {"dismissed \"Sheet\""},
                    "Notes"},
        // On top of a stack whose own top would pop otherwise.
        ScreensCase{"ContainerWhoseLastChildHasTwo",
                    [](uikit::Window& window, apps::AppInput&) {
                        // The container's last child has two screens, so "Detail" is popped from
                        // it rather than the container from the root. The title is not checked.
                        auto container = screen("Split");
                        container->addChildViewController(stack({"Left"}));
                        container->addChildViewController(stack({"Right", "Detail"}));
                        auto root = stack({"List"});
                        root->pushViewController(container, false);
                        window.setRootViewController(root);
                    },
                    {"popped \"Detail\""},
                    nullptr},
        ScreensCase{"InnerStackOfOneInAnOuterStack",
                    [](uikit::Window& window, apps::AppInput&) {
                        // The inner stack has one screen and cannot pop, so the outer stack pops
                        // "Holder" and shows "Outer".
                        auto holder = screen("Holder");
                        holder->addChildViewController(stack({"Inner"}));
                        auto outer = stack({"Outer"});
                        outer->pushViewController(holder, false);
                        window.setRootViewController(outer);
                    },
                    {"popped \"Holder\""},
                    "Outer"}),
    [](const ::testing::TestParamInfo<ScreensCase>& param) {
        // The case's `name` becomes the suffix of the test's name.
        return std::string(param.param.name);
    });

// The app's own observer of the same notification pops "C" without animation. Only that one pop
// shows up and "B" stays on top, so the queued step pops nothing further once it runs.
TEST_F(BackHandlerTest, TheStepActsOnTheScreensAsTheyAreWhenItRuns) {
    inApp([](uikit::Window& window) { window.setRootViewController(stack({"A", "B", "C"})); });
    // The app pops "C" itself after the handler has queued its step.
    inApp([](uikit::Window&) {
        notify::DistributedNotificationCenter::addObserver(
            "com.kestro.quillet.messagingcenter.pop", std::nullopt,
            [](const notify::DistributedNotification&) {
                const auto root = std::static_pointer_cast<NavigationController>(
                    uikit::Application::shared()->keyWindow()->rootViewController());
                root->popViewControllerAnimated(false);
            });
    });
    appEffects();
    goBack();
    EXPECT_EQ(appEffects(), std::vector<std::string>{"popped \"C\""});
    EXPECT_EQ(apps.topScreenTitle(), "B");
}

// After going home the app is no longer in front, so the back action leaves the app with no
// effect.
TEST_F(BackHandlerTest, OnTheHomeScreenNothingIsPosted) {
    apps.push("Note");
    input.goHome();
    goBack();
    EXPECT_EQ(appEffects(), std::vector<std::string>{});
}

// Asks the shared application through `isModal:`. The answer is false for the root stack's top and
// true for a presented stack and its top. A screen shown nowhere also answers false.
TEST_F(BackHandlerTest, IsModalAnswersForPresentedScreensAndTheirStacks) {
    inApp([](uikit::Window& window) {
        const runtime::Id application = uikit::Application::shared();
        auto isModal = [&](const std::shared_ptr<ViewController>& controller) {
            return runtime::msgSend<bool>(application, "isModal:", controller);
        };
        auto root = window.rootViewController();
        EXPECT_FALSE(
            isModal(std::static_pointer_cast<NavigationController>(root)->topViewController()));
        auto presented = stack({"P", "Q"});
        root->presentViewController(presented, false, nullptr);
        EXPECT_TRUE(isModal(presented));
        EXPECT_TRUE(isModal(presented->topViewController()));
        EXPECT_FALSE(isModal(screen("Loose")));
    });
}

}  // namespace
}  // namespace quillet
