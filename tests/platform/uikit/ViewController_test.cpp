/*
 * Checks view controller presentation, dismissal, view loading and runtime messaging, using
 * controllers made through the runtime. Presentation is handled by the top of the receiver's
 * parent chain, so a screen inside a navigation stack presents, and answers, on behalf of its
 * stack. Dismissals and refused presentations are observed through the device's effect log, the
 * call record and the warning text. Completion blocks are checked across a later run of the
 * device.
 */
#include "platform/uikit/ViewController.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/device/CallRecord.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/uikit/Bundle.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Screen.h"
#include "platform/uikit/Window.h"
#include "tests/platform/uikit/ViewControllerFixture.h"

namespace uikit {
namespace {

using ViewControllerTest = ViewControllerFixture;
using Controllers = std::vector<std::shared_ptr<ViewController>>;

TEST_F(ViewControllerTest, PresentationGoesToTheTopOfTheParentChainAndItsChildrenAnswerForIt) {
    auto home = screen("Home");
    auto root = navigation({home});
    auto sheet = screen("Sheet");
    auto presented = navigation({sheet});

    // home sits inside root, so root does the presenting.
    home->presentViewController(presented, true, nullptr);

    EXPECT_EQ(root->presentedViewController(), presented);
    EXPECT_EQ(home->presentedViewController(), presented);
    EXPECT_EQ(presented->presentingViewController(), root);
    EXPECT_EQ(sheet->presentingViewController(), root);
    EXPECT_EQ(home->presentingViewController(), nullptr);
    // A presented stack is in no other stack.
    EXPECT_EQ(sheet->navigationController(), presented);
    EXPECT_EQ(presented->navigationController(), nullptr);
    // Presenting loads the view of the screen inside the presented stack.
    EXPECT_TRUE(sheet->isViewLoaded());
}

TEST_F(ViewControllerTest, ControllerThatPresentsRefusesASecondPresentation) {
    auto home = screen("Home");
    auto root = navigation({home});
    auto first = screen("First");
    auto second = screen("Second");
    const device::CallRecord& calls = device::CallRecord::current();
    root->presentViewController(first, true, nullptr);
    // The record holds the arguments of the last call made with that selector; here that is only
    // the animated flag.
    EXPECT_EQ(calls.last("presentViewController:animated:completion:"),
              device::CallRecord::Arguments{true});

    // What the caller asked for is kept, whether or not anything came.
    home->presentViewController(second, false, nullptr);
    EXPECT_EQ(calls.last("presentViewController:animated:completion:"),
              device::CallRecord::Arguments{false});
    // home's chain tops out at root, which already presents first, so second is refused and the
    // warning names all three titles.
    EXPECT_EQ(root->presentedViewController(), first);
    EXPECT_EQ(second->presentingViewController(), nullptr);
    EXPECT_TRUE(device().log().contains(
        "Warning: Attempt to present \"Second\" on \"Home\" which is already presenting "
        "\"First\""));

    // The presented controller presents in turn, but never one it sits over.
    first->presentViewController(second, true, nullptr);
    EXPECT_EQ(second->presentingViewController(), first);
    // root sits beneath second, and the second call presents second on itself, so both
    // presentations are refused.
    second->presentViewController(root, true, nullptr);
    second->presentViewController(second, true, nullptr);
    EXPECT_EQ(second->presentedViewController(), nullptr);
    root->dismissViewControllerAnimated(true, nullptr);
    // Dismissing from root takes away the whole chain above it, topmost first.
    EXPECT_EQ(effects(), (std::vector<std::string>{"dismissed \"Second\"", "dismissed \"First\""}));
}

struct DismissCase {
    const char* receiver;
    std::vector<std::string> effects;
    const char* rootStillPresents;  // screen title, or "" for nothing
};

TEST_F(ViewControllerTest, DismissalTakesAwayWhatTheReceiverPresentsOrItsPresentedAncestor) {
    // root [home] presents middle [middle top], which presents top [top screen].
    const DismissCase cases[] = {
        {"root", {"dismissed \"top screen\"", "dismissed \"middle top\""}, ""},
        {"home", {"dismissed \"top screen\"", "dismissed \"middle top\""}, ""},
        {"middle", {"dismissed \"top screen\""}, "middle top"},
        {"middle top", {"dismissed \"top screen\""}, "middle top"},
        {"top", {"dismissed \"top screen\""}, "middle top"},
        {"top screen", {"dismissed \"top screen\""}, "middle top"},
        {"stray", {}, "middle top"},
    };
    for (const DismissCase& each : cases) {
        SCOPED_TRACE(each.receiver);
        // Each case runs on a fresh device, so its effects start empty.
        start(device::ScreenModel::iphone8);
        auto home = screen("home");
        auto root = navigation({home});
        auto middleTop = screen("middle top");
        auto middle = navigation({middleTop});
        auto topScreen = screen("top screen");
        auto top = navigation({topScreen});
        root->presentViewController(middle, true, nullptr);
        // middleTop sits inside middle, so middle does this presenting.
        middleTop->presentViewController(top, true, nullptr);
        const std::map<std::string, std::shared_ptr<ViewController>> named = {
            {"root", root},
            {"home", home},
            {"middle", middle},
            {"middle top", middleTop},
            {"top", top},
            {"top screen", topScreen},
            {"stray", screen("stray")},
        };

        bool completed = false;
        // What the caller asked for is kept, whether or not anything went.
        const bool animated = each.effects.size() != 1;
        // root and home present middle, so both stacks go. middle and its screen present top, so
        // only top goes. top and its screen present nothing, so their presenter, middle, takes top
        // away. stray is in no chain, so nothing goes.
        named.at(each.receiver)->dismissViewControllerAnimated(animated, [&] { completed = true; });
        EXPECT_EQ(device::CallRecord::current().last("dismissViewControllerAnimated:completion:"),
                  device::CallRecord::Arguments{animated});

        EXPECT_EQ(effects(), each.effects);
        auto stillPresented = root->presentedViewController();
        EXPECT_EQ(stillPresented ? stillPresented->screenTitle() : "", each.rootStillPresents);
        // The completion comes in a later turn, and only after a dismissal.
        EXPECT_FALSE(completed);
        // Running the device lets the deferred completion run.
        device().runUntilIdle();
        EXPECT_EQ(completed, !each.effects.empty());
    }
}

class CountingController : public ViewController {
  public:
    void viewDidLoad() override { ++loads; }
    int loads = 0;
};

TEST_F(ViewControllerTest, ViewsLoadOnceWhenTheirScreenComesOnView) {
    auto root = std::make_shared<CountingController>();
    auto firstTab = std::make_shared<CountingController>();
    auto pushed = std::make_shared<CountingController>();
    auto stack = navigation({root});
    // Building a stack does not load its screens.
    EXPECT_EQ(root->loads, 0);

    auto window = runtime::allocAs<Window>("UIWindow");
    window->initWithFrame(Screen::main().bounds());
    window->setRootViewController(stack);
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<View>>{stack->view()});
    EXPECT_EQ(stack->view()->frame(), Screen::main().bounds());
    // Becoming the window's root makes the stack's view the window's only subview, sizes it to the
    // screen, and loads the root screen once.
    EXPECT_EQ(root->loads, 1);

    stack->pushViewController(pushed, true);
    // A screen pushed onto a stack that is on view loads at once.
    EXPECT_EQ(pushed->loads, 1);
    root->view();
    pushed->view();
    EXPECT_EQ(root->loads, 1);
    // Asking for a view again does not load it again.
    EXPECT_EQ(pushed->loads, 1);

    // A stack that is not on view leaves its screens unloaded.
    navigation({firstTab});
    EXPECT_EQ(firstTab->loads, 0);
}

TEST_F(ViewControllerTest, ControllersAnswerTheirMessagesThroughTheRuntime) {
    auto home = screen("Home");
    auto detail = screen("Detail");
    auto root = navigation({home, detail});
    auto window = runtime::allocAs<Window>("UIWindow");
    // Messages are sent by selector name, with the arguments following the selector.
    runtime::msgSend(window, "setRootViewController:", root);

    EXPECT_TRUE(root->isKindOfClass("UIViewController"));
    EXPECT_EQ(runtime::msgSend<std::shared_ptr<ViewController>>(window, "rootViewController"),
              root);
    EXPECT_EQ(runtime::msgSend<Controllers>(root, "viewControllers"), (Controllers{home, detail}));
    EXPECT_EQ(runtime::msgSend<std::shared_ptr<ViewController>>(detail, "navigationController"),
              root);
    EXPECT_EQ(runtime::msgSend<std::string>(detail, "title"), "Detail");
    // Popping answers the controller it took off the stack.
    EXPECT_EQ(
        runtime::msgSend<std::shared_ptr<ViewController>>(root, "popViewControllerAnimated:", true),
        detail);

    auto sheet = screen("Sheet");
    runtime::msgSend(home, "presentViewController:animated:completion:", sheet, true, nullptr);
    // home sits inside root, so root presents the sheet.
    EXPECT_EQ(runtime::msgSend<std::shared_ptr<ViewController>>(sheet, "presentingViewController"),
              root);
    runtime::msgSend(sheet, "dismissViewControllerAnimated:completion:", true, nullptr);
    // Effects follow call order: the pop first, then the dismissal.
    EXPECT_EQ(effects(), (std::vector<std::string>{"popped \"Detail\"", "dismissed \"Sheet\""}));
}

TEST_F(ViewControllerTest, MainBundleIsTheCurrentProcesssBundle) {
    EXPECT_EQ(Bundle::mainBundle().bundleIdentifier(), "com.apple.springboard");
    device::ProcessScope inNotes(device().launch("Notes", "com.example.notes"));
    // The main bundle follows whichever process scope is current; inNotes stays current until the
    // end of the test.
    EXPECT_EQ(Bundle::mainBundle().bundleIdentifier(), "com.example.notes");
}

}  // namespace
}  // namespace uikit
