/*
 * Tests what the launch in the home screen does with the settings file and the hooks. A first
 * launch writes six default keys and logs the welcome once, and a present file is never rewritten.
 * An app process replaces only init, the window's settings reload only on the change notification,
 * and the home-indicator hooks go in once. They are installed at launch on a home-indicator screen
 * model, or on the first reload that asks for them. Each test boots through `HooksFixture` and
 * reads the device log, the settings file and the shared window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "hooks/HookState.h"
#include "overlay/QLEWindow.h"
#include "platform/foundation/PropertyList.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "tests/hooks/HooksFixture.h"

namespace quillet {
namespace {

using foundation::Value;

class InstallationTest : public HooksFixture {
  protected:
    // Host-side path of the file the launch reads or creates and `writeSettings` writes.
    std::filesystem::path settingsFile() {
        return device().fileSystem().hostPath(
            "/var/mobile/Library/Preferences/com.kestro.QuilletSettings.plist");
    }
    // The welcome line marks a launch that found no settings file, so its count tells how many
    // such launches there were.
    static constexpr const char* kWelcome =
        "[Gable] Thanks for installing Quillet, hold tight while we get setup! !";
};

TEST_F(InstallationTest, FirstLaunchWritesTheSixKeysWithTheirTypesAndLogsOnce) {
    boot();
    EXPECT_EQ(logCount(kWelcome), 1u);
    const auto stored = foundation::readDictionaryFile(settingsFile());
    ASSERT_TRUE(stored);
    // Exactly six keys: the module list, two multipliers and three feedback flags, all checked
    // below.
    ASSERT_EQ(stored->size(), 6u);
    const Value settings(*stored);
    EXPECT_EQ(settings["modules"],
              Value(foundation::Array{"Back", "Switcher", "Home", "QuickSwitch", "Respring"}));
    for (const char* key : {"animationMultiplier", "tiltMultiplier"}) {
        // `isReal` checks the stored type, so an integer 1 would fail here even though its value
        // matches.
        EXPECT_TRUE(settings[key].isReal()) << key;
        EXPECT_EQ(settings[key].doubleValue(), 1.0) << key;
    }
    for (const char* key : {"feedbackWhileScrolling", "feedbackOnPress", "feedbackOnRelease"})
        EXPECT_EQ(settings[key], Value(true)) << key;
    // The window made right after already reads them.
    EXPECT_EQ(window()->settings(), stored);
    // `HookState` and the fixture's accessor must give the same window object.
    EXPECT_EQ(HookState::current().window, window());
}

TEST_F(InstallationTest, AFirstRunThatCannotWriteStillMakesTheWindowAndTriesAgainNextLaunch) {
    // Removing the Preferences directory makes the write fail with no such file, yet the launch
    // carries on.
    std::filesystem::remove_all(settingsFile().parent_path());
    boot();
    EXPECT_EQ(logCount(kWelcome), 1u);
    // The home screen's log tells which file could not be written, and why.
    const std::vector<device::LogEntry>& log = device().log().entries();
    const auto failure = std::find_if(log.begin(), log.end(), [](const device::LogEntry& entry) {
        return entry.text.starts_with("could not write");
    });
    ASSERT_NE(failure, log.end());
    EXPECT_EQ(failure->process, "SpringBoard");
    EXPECT_EQ(failure->text,
              "could not write /var/mobile/Library/Preferences/com.kestro.QuilletSettings.plist: "
              "No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    EXPECT_EQ(HookState::current().window, window());
    // With no file the window holds no settings at all, not an empty dictionary.
    EXPECT_FALSE(window()->settings());

    // The scope is dropped before the process ends; the second boot again finds no file and logs
    // the welcome a second time.
    scope.reset();
    device().terminate(*device().process("SpringBoard"));
    simulator.bootSpringBoard();
    EXPECT_EQ(logCount(kWelcome), 2u);
}

TEST_F(InstallationTest, APresentFileIsLeftAsItIs) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // An empty dictionary and bytes that are no property list both count as present, so neither is
    // replaced nor triggers the welcome.
    const Case cases[] = {
        {"empty dictionary", *foundation::serializePropertyList(Value(foundation::Dictionary{}))},
        {"unreadable", "this is no property list"},
    };
    for (const Case& test : cases) {
        // A fresh simulator per case, so the file written just before is the only settings state
        // its boot sees.
        sim::Simulator device;
        const auto path = device.device().fileSystem().hostPath(
            "/var/mobile/Library/Preferences/com.kestro.QuilletSettings.plist");
        std::ofstream(path, std::ios::binary) << test.bytes;
        device::Process& springBoard = device.bootSpringBoard();
        device::ProcessScope inSpringBoard(springBoard);
        std::ifstream file(path, std::ios::binary);
        // Comparing the raw bytes catches any rewrite that changes the content.
        const std::string after((std::istreambuf_iterator<char>(file)), {});
        EXPECT_EQ(after, test.bytes) << test.name;
        EXPECT_EQ(device.device().log().count(kWelcome), 0u) << test.name;
        EXPECT_TRUE(QLEWindow::sharedWindow()) << test.name;
    }
}

TEST_F(InstallationTest, AnAppInstallsOnlyTheBackHandlerAndTheObserver) {
    boot();
    device::Process& notes = device().launch("Notes", "com.example.notes");
    device::ProcessScope inNotes(notes);
    // Inside the app `UIApplication` answers `isModal:`, while the `SpringBoard` class does not
    // exist there at all.
    EXPECT_TRUE(runtime::classNamed("UIApplication")->instancesRespondToSelector("isModal:"));
    EXPECT_EQ(runtime::classNamed("SpringBoard"), nullptr);
    std::vector<std::string> hooked;
    for (const auto& [selector, slot] : HookState::current().replaced)
        hooked.push_back(selector);
    // The replaced table lists only init, so no other method of the app was swapped.
    EXPECT_EQ(hooked, std::vector<std::string>{"init"});
    // The notification reaches the app, and without a window it changes nothing.
    postSettingsChanged();
    EXPECT_FALSE(HookState::current().window);
}

TEST_F(InstallationTest, TheHomeScreensLaunchCompletesBeforeTheWindowIsMade) {
    boot();
    const auto calls = takeSystemCalls();
    // The launch trace comes first and the window's request second, so the window is made only
    // after the launch method returned.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "applicationDidFinishLaunching:");
    // The window's finger-detection request goes through the passing-on hook.
    EXPECT_EQ(calls[1], "initWithIdentifier:forReason:queue:invalidationBlock:");
}

// A home-indicator swipe that begins with the row down: with the hooks the
// row comes up, without them only the system sees it.
bool homeIndicatorSwipeIsTakenOver(HooksFixture& fixture) {
    // Drains earlier traces so the check below sees only this swipe's.
    fixture.takeSystemCalls();
    // Sends the begin-gesture method straight to the switcher controller's shared instance with
    // null arguments.
    runtime::msgSend(runtime::msgSendToClass<runtime::Id>(
                         runtime::classNamed("SBFluidSwitcherViewController"), "sharedInstance"),
                     "fluidSwitcherGestureTransaction:didBeginGesture:", runtime::Id(),
                     runtime::Id());
    fixture.device().runDue();
    const bool takenOver = fixture.window()->isShowing();
    // The system's method runs whether or not the hooks take the swipe over, so the hooks pass the
    // call on.
    EXPECT_EQ(fixture.takeSystemCalls(),
              std::vector<std::string>{"fluidSwitcherGestureTransaction:didBeginGesture:"});
    // Puts the row back down so the next call starts from the same state.
    fixture.window()->dismiss();
    return takenOver;
}

TEST_F(InstallationTest, TheReloadInstallsTheHomeIndicatorHooksOnceWhenAsked) {
    // Without `iPhonexGestures` the reload leaves these hooks out on the fixture's default iphone8
    // model.
    writeSettings({{"modules", foundation::Array{"Back"}}});
    boot();
    postSettingsChanged();
    EXPECT_FALSE(homeIndicatorSwipeIsTakenOver(*this));

    writeSettings({{"modules", foundation::Array{"Back"}}, {"iPhonexGestures", true}});
    postSettingsChanged();
    EXPECT_TRUE(window()->settings()->contains("iPhonexGestures"));
    EXPECT_TRUE(homeIndicatorSwipeIsTakenOver(*this));

    // Later reloads that still ask install nothing more: a second
    // installation would make each replacement call itself.
    postSettingsChanged();
    postSettingsChanged();
    EXPECT_TRUE(homeIndicatorSwipeIsTakenOver(*this));

    // Once installed, the hooks stay.
    writeSettings({{"modules", foundation::Array{"Back"}}, {"iPhonexGestures", false}});
    postSettingsChanged();
    EXPECT_TRUE(homeIndicatorSwipeIsTakenOver(*this));
}

TEST_F(InstallationTest, TheReloadReplacesTheWindowsSettingsOnlyOnTheNotification) {
    // The value is written as a float and read back with `floatValue`.
    writeSettings({{"tiltMultiplier", 1.0f}});
    boot();
    writeSettings({{"tiltMultiplier", 2.0f}});
    // A second with the file changed but no notification shows the window does not watch the file
    // itself.
    device().runFor(1);
    EXPECT_EQ(Value(*window()->settings())["tiltMultiplier"].floatValue(), 1.0f);
    postSettingsChanged();
    EXPECT_EQ(Value(*window()->settings())["tiltMultiplier"].floatValue(), 2.0f);
    std::filesystem::remove(settingsFile());
    // A reload with the file gone clears the settings instead of keeping the old ones.
    postSettingsChanged();
    EXPECT_FALSE(window()->settings());
}

class HomeIndicatorDeviceTest : public HooksFixture {
  protected:
    // On the iphonex model these hooks are expected from launch with no `iPhonexGestures` key.
    HomeIndicatorDeviceTest() : HooksFixture(device::ScreenModel::iphonex) {}
};

TEST_F(HomeIndicatorDeviceTest, TheHomeIndicatorHooksAreThereFromTheLaunch) {
    writeSettings({{"modules", foundation::Array{"Back"}}});
    boot();
    EXPECT_TRUE(homeIndicatorSwipeIsTakenOver(*this));
    // The inset asks again at every settings change; the hooks are not
    // installed over themselves.
    postSettingsChanged();
    EXPECT_TRUE(homeIndicatorSwipeIsTakenOver(*this));
}

}  // namespace
}  // namespace quillet
