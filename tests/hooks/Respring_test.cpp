/*
 * Tests the Respring module and what happens to input across a home-screen restart. Choosing
 * Respring swaps the row for Confirm and Cancel. Confirm spawns killall of backboardd, and the
 * home screen ends. A second of simulated time later, a new SpringBoard process with a new
 * identifier loads the library again and builds an empty window, while app layouts and the device
 * lock carry over. The second test checks that an input begun before the restart stays bound to
 * the ended home screen until its end, and one begun while none runs is lost whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hooks/HookState.h"
#include "hooks/Quillet.h"
#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "overlay/SubActions.h"
#include "platform/substrate/Loader.h"
#include "tests/hooks/HooksFixture.h"

namespace quillet {
namespace {

using Names = std::vector<std::string>;
using Reach = springboard::HomeScreenInput::Reach;

class RespringTest : public HooksFixture {
  protected:
    // Names of the indicators now in the shared window's row, in order, so a row compares as one
    // list.
    Names row() {
        Names names;
        for (const auto& indicator : window()->currentIndicators())
            names.push_back(indicator->extensionName());
        return names;
    }
};

TEST_F(RespringTest, ConfirmRestartsTheHomeScreenWhichLoadsTheLibraryAnew) {
    boot();
    input.installApp("com.example.mail", "Mail");
    input.launch("com.example.mail");
    bringRowUp();
    ASSERT_EQ(row(), (Names{"Back", "Switcher", "Home", "QuickSwitch", "Respring"}));
    // Index 4 is Respring in the five-module default row asserted just above.
    window()->selectIndicator(4);
    input.click();
    ASSERT_EQ(row(), (Names{"Confirm", "Cancel"}));

    // A weak pointer does not keep the old window alive, so `expired()` below proves the restart
    // released it.
    const std::weak_ptr<QLEWindow> before = window();
    // The identifier tells the restarted home screen apart from this one.
    const int homeScreen = device().process("SpringBoard")->identifier();
    window()->selectIndicator(0);
    // Drains the traces so far, so the check after the restart sees only the new launch's.
    takeSystemCalls();
    // The press runs Confirm and the home screen ends with it; the click's
    // release then reaches no home screen and is lost.
    EXPECT_EQ(input.click(), Reach::homeScreenEnded);
    // The ended process's scope is dropped before the test reads the device from outside it.
    scope.reset();
    EXPECT_EQ(effects().back(), "spawned /usr/bin/killall killall backboardd");
    EXPECT_FALSE(device().process("SpringBoard"));
    // The lock is the device's: locked in between, the next home screen
    // starts locked.
    input.lock();

    device().runFor(1.0);
    device::Process* restarted = device().process("SpringBoard");
    ASSERT_TRUE(restarted);
    EXPECT_NE(restarted->identifier(), homeScreen);
    // Entering the new process makes `HookState` and `window` refer to its freshly loaded library.
    scope = std::make_unique<device::ProcessScope>(*restarted);
    device().runFor(1.0);

    EXPECT_EQ(effects().back(), "restarted SpringBoard");
    EXPECT_EQ(takeSystemCalls(),
              (std::vector<std::string>{"applicationDidFinishLaunching:",
                                        "initWithIdentifier:forReason:queue:invalidationBlock:"}));
    EXPECT_TRUE(before.expired());
    EXPECT_TRUE(substrate::Loader::isLoaded(*restarted, libraryImage().installPath));
    EXPECT_EQ(
        device().log().count("system applicationDidFinishLaunching:", device::LogKind::effect), 2u);
    EXPECT_EQ(HookState::current().window, window());
    EXPECT_TRUE(window()->currentIndicators().empty());
    EXPECT_FALSE(window()->isPresenting() || window()->isShowing());
    EXPECT_EQ(input.appLayoutIdentifiers(), Names{"com.example.mail"});
    // Mail's layout survives, but no app is in front after the restart.
    EXPECT_FALSE(input.frontmostBundleIdentifier());
    EXPECT_TRUE(input.isLocked());
}

TEST_F(RespringTest, TheRestOfAnInputReachesNoHomeScreenButTheOneThatTookItsFirstPart) {
    boot();
    EXPECT_EQ(input.fingerOn(), Reach::delivered);
    EXPECT_EQ(input.buttonDown(), Reach::delivered);
    EXPECT_EQ(input.swipeBegin({100, 660}), Reach::delivered);
    // Restarts the home screen while finger, button and swipe are all still held.
    respringBlock({});
    device().runDue();
    scope.reset();

    // Nothing runs to take an input of its own, and one begun now is lost
    // whole.
    springboard::HomeScreenInput another(device());
    EXPECT_EQ(another.click(), Reach::noHomeScreen);
    EXPECT_EQ(another.fingerOn(), Reach::noHomeScreen);
    EXPECT_EQ(another.buttonDown(), Reach::noHomeScreen);
    EXPECT_EQ(another.swipeBegin({100, 660}), Reach::noHomeScreen);
    // A move of a swipe whose begin was lost reports `beganWithoutHomeScreen` rather than
    // `noHomeScreen`.
    EXPECT_EQ(another.swipeMove({100, 640}), Reach::beganWithoutHomeScreen);
    // A swipe dropped once stays the one swipe to its end.
    EXPECT_EQ(input.swipeMove({100, 640}), Reach::homeScreenEnded);

    device().runFor(1.0);
    scope = std::make_unique<device::ProcessScope>(*device().process("SpringBoard"));
    takeSystemCalls();
    // Counting lift lines before the releases shows that none of them reaches the new home
    // screen's handlers.
    const std::size_t lifts = logCount("[QLE] state changed to 0");
    EXPECT_EQ(input.buttonUp(), Reach::homeScreenEnded);
    EXPECT_EQ(input.fingerOff(), Reach::homeScreenEnded);
    EXPECT_EQ(input.swipeMove({100, 600}), Reach::homeScreenEnded);
    EXPECT_EQ(input.swipeEnd(), Reach::homeScreenEnded);
    EXPECT_EQ(another.buttonUp(), Reach::beganWithoutHomeScreen);
    EXPECT_EQ(another.fingerOff(), Reach::beganWithoutHomeScreen);
    EXPECT_EQ(another.swipeMove({100, 600}), Reach::beganWithoutHomeScreen);
    EXPECT_EQ(another.swipeCancel(), Reach::beganWithoutHomeScreen);
    EXPECT_TRUE(takeSystemCalls().empty());
    EXPECT_EQ(logCount("[QLE] state changed to 0"), lifts);

    // Their ends forgot them: a new input is the new home screen's.
    EXPECT_EQ(another.fingerOff(), Reach::delivered);
    EXPECT_EQ(input.click(), Reach::delivered);
    // The four traces are all the click's; `another`'s delivered `fingerOff` leaves no system
    // trace.
    EXPECT_EQ(takeSystemCalls(), (std::vector<std::string>{"initialButtonDown:", "initialButtonUp:",
                                                           "singlePressUp:", "observeAnyPressUp"}));
}

}  // namespace
}  // namespace quillet
