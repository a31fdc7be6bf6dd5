/*
 * Checks SpringBoard's application object and the messages tools send it. The tests cover which
 * classes exist in which process, that the shared application is a SpringBoard, and which effect
 * each private message records. They also cover how going home and launching change the front app,
 * the lock state, and that queued work runs. Most checks send runtime messages to the application
 * and switcher the fixture provides, then read the effect log or HomeScreenInput's view.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/device/System.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/SpringBoard.h"
#include "platform/uikit/Application.h"
#include "tests/platform/springboard/SpringBoardFixture.h"

namespace springboard {
namespace {

using SpringBoardTest = SpringBoardFixture;

TEST_F(SpringBoardTest, ClassesAreRegisteredInSpringBoardOnly) {
    const std::vector<std::string> names = {"SpringBoard",
                                            "SBApplication",
                                            "SBMainSwitcherViewController",
                                            "SBAppSwitcherModel",
                                            "SBAppLayout",
                                            "SBDisplayItem",
                                            "SBUIBiometricResource",
                                            "_SBUIBiometricOperationAssertion"};
    device::Process& notes = device.launch("Notes", "com.example.notes");
    // Each class must exist in the fixture's SpringBoard scope and be missing while Notes is
    // current; the inner scope ends with each iteration, returning to SpringBoard.
    for (const std::string& name : names) {
        EXPECT_NE(runtime::classNamed(name), nullptr) << name;
        device::ProcessScope inNotes(notes);
        EXPECT_EQ(runtime::classNamed(name), nullptr) << name;
    }
    // Notes still has a shared application from UIKit, but it is not a SpringBoard.
    device::ProcessScope inNotes(notes);
    EXPECT_FALSE(uikit::Application::shared()->isKindOfClass("SpringBoard"));
}

TEST_F(SpringBoardTest, SharedApplicationIsTheSpringBoard) {
    const runtime::Id shared = runtime::msgSendToClass<runtime::Id>(
        runtime::classNamed("UIApplication"), "sharedApplication");
    // The UIApplication class method must return an object of the SpringBoard class, the same
    // object SpringBoard::shared gives.
    EXPECT_EQ(shared->className(), "SpringBoard");
    EXPECT_TRUE(shared->isKindOfClass("UIApplication"));
    EXPECT_EQ(shared, SpringBoard::shared());
    // Inherited from UIApplication.
    EXPECT_TRUE(shared->respondsToSelector("keyWindow"));
}

// name doubles as the test suffix; send receives both the application and the switcher so a case
// can target either.
struct EffectCase {
    const char* name;
    std::function<void(const runtime::Id& application, const runtime::Id& switcher)> send;
    const char* effect;
};

class SpringBoardEffectTest : public SpringBoardFixture,
                              public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SpringBoardEffectTest, MessageRecordsItsEffectOnce) {
    GetParam().send(application(), switcher());
    std::vector<std::string> done = effects();
    // A hookable method also leaves its trace first; that is tested apart.
    std::erase_if(done, [](const std::string& effect) { return effect.starts_with("system "); });
    // After the traces are removed exactly one effect must remain, so each message records its
    // effect once.
    EXPECT_EQ(done, std::vector<std::string>{GetParam().effect});
}

// Arguments are of the types the overlay sends.
INSTANTIATE_TEST_SUITE_P(
    Messages,
    SpringBoardEffectTest,
    ::testing::Values(
        EffectCase{"ReturnHome",
                   [](const runtime::Id& app, const runtime::Id&) {
                       // An empty std::function is passed as the completion; the message must
                       // still go home.
                       runtime::msgSend(
                           app, "_returnToHomescreenWithCompletion:", std::function<void()>());
                   },
                   "went home"},
        EffectCase{"HomeShortcut",
                   [](const runtime::Id& app, const runtime::Id&) {
                       runtime::msgSend(app, "_handleGotoHomeScreenShortcut:", runtime::Id());
                   },
                   "went home by shortcut"},
        EffectCase{"Screenshot",
                   [](const runtime::Id& app, const runtime::Id&) {
                       runtime::msgSend(app, "takeScreenshot");
                   },
                   "took a screenshot"},
        EffectCase{"LockButton",
                   [](const runtime::Id& app, const runtime::Id&) {
                       runtime::msgSend(app, "_simulateLockButtonPress");
                   },
                   "pressed lock"},
        EffectCase{"Spotlight",
                   [](const runtime::Id& app, const runtime::Id&) {
                       runtime::msgSend(app, "_bringUPSpotlight:", runtime::Id());
                   },
                   "opened search"},
        EffectCase{"ToggleSwitcher",
                   [](const runtime::Id&, const runtime::Id& switcher) {
                       // The toggle case passes an explicit std::int64_t while the open case
                       // passes a plain int, so both argument types must reach the switcher.
                       runtime::msgSend(
                           switcher, "toggleSwitcherNoninteractivelyWithSource:", std::int64_t{1});
                   },
                   "toggled the switcher"},
        EffectCase{"OpenSwitcher",
                   [](const runtime::Id&, const runtime::Id& switcher) {
                       runtime::msgSend(switcher, "activateSwitcherNoninteractivelyWithSource:", 1);
                   },
                   "opened the switcher"}),
    [](const ::testing::TestParamInfo<EffectCase>& param) {
        return std::string(param.param.name);
    });

TEST_F(SpringBoardTest, BothWaysHomeBringTheHomeScreenToTheFront) {
    input.installApp("com.example.mail", "Mail");
    input.launch("com.example.mail");
    // The shortcut message must clear the front app just as goHome does below; the two leave
    // different effects.
    runtime::msgSend(application(), "_handleGotoHomeScreenShortcut:", runtime::Id());
    EXPECT_EQ(input.frontmostBundleIdentifier(), std::nullopt);

    input.launch("com.example.mail");
    input.goHome();
    EXPECT_EQ(input.frontmostBundleIdentifier(), std::nullopt);
    // The log shows each way home by its own effect, each following its launch.
    EXPECT_EQ(effects(),
              (std::vector<std::string>{"launched com.example.mail", "went home by shortcut",
                                        "launched com.example.mail", "went home"}));
}

TEST_F(SpringBoardTest, ReturnHomeRunsTheCompletionInALaterTurn) {
    input.installApp("com.example.mail", "Mail");
    input.launch("com.example.mail");
    bool wasHomeWhenCompleted = false;
    int completions = 0;
    runtime::msgSend(application(),
                     "_returnToHomescreenWithCompletion:", std::function<void()>([&] {
                         ++completions;
                         wasHomeWhenCompleted = !input.frontmostBundleIdentifier().has_value();
                     }));
    // The completion has not run by the time the message returns; it is queued.
    EXPECT_EQ(completions, 0);

    // runDue runs only work already due, so the completion runs without any time passing, as the
    // clock check confirms.
    device.runDue();
    EXPECT_EQ(completions, 1);
    // By the time the completion runs, no app is in front.
    EXPECT_TRUE(wasHomeWhenCompleted);
    EXPECT_EQ(device.now(), 0.0);
}

TEST_F(SpringBoardTest, FrontMostApplicationNamesTheAppInFront) {
    input.installApp("com.example.mail", "Mail");
    // With nothing launched there is no front application, so a null Id comes back.
    EXPECT_EQ(runtime::msgSend<runtime::Id>(application(), "_accessibilityFrontMostApplication"),
              nullptr);

    // Launched suspended, the app runs in the background.
    runtime::msgSend(application(),
                     "launchApplicationWithIdentifier:suspended:", std::string("com.example.mail"),
                     true);
    // A suspended launch does not make the app front.
    EXPECT_EQ(runtime::msgSend<runtime::Id>(application(), "_accessibilityFrontMostApplication"),
              nullptr);
    // After the queued work runs the Mail process exists, yet no layout was added, so a suspended
    // launch stays out of the switcher.
    device.runDue();
    EXPECT_TRUE(device.process("Mail"));
    EXPECT_TRUE(input.appLayoutIdentifiers().empty());

    runtime::msgSend(application(),
                     "launchApplicationWithIdentifier:suspended:", std::string("com.example.mail"),
                     false);
    // An unsuspended launch of the same app makes it front, returned as an SBApplication that
    // answers bundleIdentifier and displayName.
    const auto front =
        runtime::msgSend<runtime::Id>(application(), "_accessibilityFrontMostApplication");
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->className(), "SBApplication");
    EXPECT_EQ(runtime::msgSend<std::string>(front, "bundleIdentifier"), "com.example.mail");
    EXPECT_EQ(runtime::msgSend<std::string>(front, "displayName"), "Mail");
}

TEST_F(SpringBoardTest, LockFollowsTheInputAndTheLockButton) {
    EXPECT_FALSE(runtime::msgSend<bool>(application(), "isLocked"));
    input.lock();
    EXPECT_TRUE(runtime::msgSend<bool>(application(), "isLocked"));
    input.unlock();
    // Lock state is read through the message and through the input, and the two must agree.
    EXPECT_FALSE(input.isLocked());

    // The lock button message locks a device that was unlocked.
    runtime::msgSend(application(), "_simulateLockButtonPress");
    EXPECT_TRUE(input.isLocked());
}

TEST_F(SpringBoardTest, InputRunsTheWorkDueNow) {
    bool ran = false;
    // The block is only queued here; input.unlock must run it before returning.
    springBoard.dispatchAsync([&] { ran = true; });
    input.unlock();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace springboard
