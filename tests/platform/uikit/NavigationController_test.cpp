/*
 * Checks the navigation stack. A pop takes off the top screen only while another stays below it,
 * and each pop is recorded in the device's call record and as an effect. Nested stacks report the
 * outer stack, and pushing a bare stack throws. Each screen appears once, across all stacks.
 */
#include "platform/uikit/NavigationController.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/device/CallRecord.h"

#include "platform/uikit/TabBarController.h"
#include "tests/platform/uikit/ViewControllerFixture.h"

namespace uikit {
namespace {

using NavigationControllerTest = ViewControllerFixture;
using Controllers = std::vector<std::shared_ptr<ViewController>>;

// A stack listed from bottom to top, the animated flag passed to the pop, the title expected to
// come off, and the effects expected after the pop.
struct PopCase {
    std::vector<const char*> stack;
    bool animated;
    const char* popped;  // nullptr when nothing is popped
    std::vector<std::string> effects;
};

TEST_F(NavigationControllerTest, PopTakesTheTopScreenOffWhenAnotherStaysAndRecordsIt) {
    const PopCase cases[] = {
        {{"Home", "Mail", "Draft"}, true, "Draft", {"popped \"Draft\""}},
        {{"Home", "Mail"}, false, "Mail", {"popped \"Mail\""}},
        {{"Home"}, true, nullptr, {}},
        {{}, false, nullptr, {}},
    };
    for (const PopCase& each : cases) {
        SCOPED_TRACE(each.stack.size());
        // Restarting the device for each case empties the call record and the effects, so the
        // first check sees no earlier pop.
        start(device::ScreenModel::iphone8);
        Controllers screens;
        for (const char* title : each.stack)
            screens.push_back(screen(title));
        auto stack = navigation(screens);

        const device::CallRecord& calls = device::CallRecord::current();
        EXPECT_FALSE(calls.last("popViewControllerAnimated:"));
        auto popped = stack->popViewControllerAnimated(each.animated);
        // The call is recorded with its animated argument even in the cases where nothing is
        // popped.
        EXPECT_EQ(calls.last("popViewControllerAnimated:"),
                  device::CallRecord::Arguments{each.animated});
        EXPECT_EQ(calls.count("popViewControllerAnimated:"), 1u);

        // Titles are compared, with "" standing for no popped screen on both sides.
        EXPECT_EQ(popped ? popped->title() : "", each.popped ? each.popped : "");
        EXPECT_EQ(effects(), each.effects);
        if (popped) {
            // A popped screen no longer reports the stack that held it.
            EXPECT_EQ(popped->navigationController(), nullptr);
            screens.pop_back();
        }
        EXPECT_EQ(stack->viewControllers(), screens);
    }
}

TEST_F(NavigationControllerTest, NestedStackAnswersTheOuterOneAndPopsUnderItsTopScreensTitle) {
    auto innerTop = screen("Inner");
    auto inner = navigation({innerTop});
    auto container = screen("Container");
    container->addChildViewController(inner);
    auto outer = navigation({screen("Home"), container});
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({outer});

    // A screen reports its nearest stack. The inner stack, held by a container in the outer one,
    // reports the outer stack; the outer stack reports none, and the tab bar is found through the
    // whole chain.
    EXPECT_EQ(innerTop->navigationController(), inner);
    EXPECT_EQ(inner->navigationController(), outer);
    EXPECT_EQ(outer->navigationController(), nullptr);
    EXPECT_EQ(innerTop->tabBarController(), tabs);

    // A stack is not pushed as a screen, as UIKit refuses it; a container
    // that holds one is.
    EXPECT_THROW(outer->pushViewController(navigation({screen("Refused")}), true),
                 std::invalid_argument);
    // The refused push leaves the outer stack as it was.
    EXPECT_EQ(outer->viewControllers(), (Controllers{outer->viewControllers()[0], container}));
    auto holder = screen("Holder");
    holder->addChildViewController(navigation({screen("Pushed")}));
    outer->pushViewController(holder, true);
    outer->popViewControllerAnimated(true);
    // The pop is recorded under Holder's title, not under the title of the stack's own top screen,
    // "Pushed".
    EXPECT_EQ(effects(), std::vector<std::string>{"popped \"Holder\""});
}

TEST_F(NavigationControllerTest, StackHoldsEachScreenOnce) {
    auto home = screen("Home");
    auto mail = screen("Mail");
    // nullptr and the second home are dropped, and the first occurrences keep their order.
    auto stack = navigation({home, nullptr, mail, home});
    EXPECT_EQ(stack->viewControllers(), (Controllers{home, mail}));

    // Pushing a screen already in the stack, or nullptr, changes nothing.
    stack->pushViewController(home, true);
    stack->pushViewController(nullptr, true);
    EXPECT_EQ(stack->viewControllers(), (Controllers{home, mail}));

    // A screen pushed from another stack leaves it.
    auto other = navigation({screen("Other"), mail});
    EXPECT_EQ(stack->viewControllers(), Controllers{home});
    EXPECT_EQ(stack->topViewController(), home);
    EXPECT_EQ(mail->navigationController(), other);
}

}  // namespace
}  // namespace uikit
