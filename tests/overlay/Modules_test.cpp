/*
 * Tests each built-in module of the overlay row, each made by the class name QLE<name>Extension
 * through the runtime. The fixture writes a three-module settings file and installs three apps,
 * two of which share an identifier prefix. `perform` builds a module, runs `performAction` and
 * drains due work. Tests then compare what the module did against the log's effect lines without
 * system traces, the call record, a posted notification or the home screen's state.
 */
#include <gtest/gtest.h>

#include "overlay/IndicatorView.h"
#include "overlay/OverlayClasses.h"
#include "overlay/QLEWindow.h"
#include "platform/device/CallRecord.h"
#include "platform/notify/DistributedNotificationCenter.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/uikit/ImageView.h"
#include "tests/overlay/OverlayFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;

class ModulesTest : public OverlayFixture {
  protected:
    ModulesTest() {
        // Back, Home and Lock form the row, with `animationMultiplier` stored as a float 1.
        writeSettings(
            Dictionary{{"modules", Array{"Back", "Home", "Lock"}}, {"animationMultiplier", 1.0f}});
        input.installApp("com.example.mail", "Mail");
        // Mailer's identifier begins with mail's, which the KillApp tests rely on.
        input.installApp("com.example.mailer", "Mailer");
        input.installApp("com.example.notes", "Notes");
    }

    std::shared_ptr<IndicatorView> module(const std::string& name) {
        // Wraps the module name, so Back gives QLEBackExtension; an unknown name yields null and
        // fails the test.
        auto indicator = runtime::allocAs<IndicatorView>("QLE" + name + "Extension");
        EXPECT_TRUE(indicator) << name;
        indicator->initWithFrame({0, 0, 50, 50});
        return indicator;
    }

    void perform(const std::string& name) {
        module(name)->performAction();
        // Runs what the module queued for now before the test checks.
        device().runDue();
    }

    // What the system did, without the trace of its hookable methods.
    std::vector<std::string> effects() {
        // Hides the fixture's `effects`: it reads the effect lines by kind and then erases the
        // system traces.
        std::vector<std::string> done = device().log().lines(device::LogKind::effect);
        std::erase_if(done,
                      [](const std::string& effect) { return effect.starts_with("system "); });
        return done;
    }
    bool effect(std::string_view text) {
        return device().log().contains(text, device::LogKind::effect);
    }
    // Tests take this before and after a perform to count only that module's effects.
    std::size_t effectCount() { return effects().size(); }
};

TEST_F(ModulesTest, EachModuleDescribesItself) {
    struct Case {
        const char* name;
        const char* extensionName;
        const char* iconName;
        const char* descriptionText;
    };
    // A null description means the class must not answer `descriptionText`; `ScreenShot` shows as
    // Screenshot, and `SettingsLock` and `Weather` reuse other names and icons.
    const Case cases[] = {
        {"Back", "Back", "back", "Android style universal back button"},
        {"Switcher", "Switcher", "layers", "Show the app switcher"},
        {"Home", "Home", "home", "Standard home button actions"},
        {"ScreenShot", "Screenshot", "screenshot", "Take a screenshot"},
        {"Lock", "Lock", "lock", "Simulate the lock button"},
        {"Search", "Search", "search", "Opens spotlight"},
        {"KillApp", "Kill App", "cancel", "Kill the current app"},
        {"ToggleTouch", "Toggle Touch Mode", "touch", "Toggle touch mode (always on)"},
        {"LastApp", "Last App", "return", "Switch to the previous app."},
        {"SettingsLock", "Lock", "lock", nullptr},
        {"Weather", "Module", "layers", nullptr},
        {"QuickSwitch", "QuickSwitch", "switch", "A mini app switcher"},
        {"Favorites", "Favorites", "star", "Shortcut to your favorite app(s), tap to configure"},
        {"Respring", "Respring", "loading", "Respring the device"},
        {"Settings", "Settings", "settings", "Quillet settings"},
        {"QuickSwitchApp", "QuickSwitchApp", "switch", nullptr},
        {"Confirm", "Confirm", "ok", nullptr},
        {"Cancel", "Cancel", "cancel", nullptr},
    };
    for (const Case& test : cases) {
        auto indicator = module(test.name);
        EXPECT_EQ(runtime::msgSend<std::string>(indicator, "extensionName"), test.extensionName)
            << test.name;
        EXPECT_EQ(runtime::msgSend<std::string>(indicator, "iconName"), test.iconName) << test.name;
        EXPECT_EQ(indicator->respondsToSelector("descriptionText"), test.descriptionText != nullptr)
            << test.name;
        if (test.descriptionText) {
            EXPECT_EQ(runtime::msgSend<std::string>(indicator, "descriptionText"),
                      test.descriptionText)
                << test.name;
        }
        // Every module's icon must load an image, so each icon file must exist.
        EXPECT_TRUE(indicator->imgView()->image()) << test.name;
    }
}

TEST_F(ModulesTest, TheSettingsBundleHasAllButToggleTouchAndLastApp) {
    // Inside the settings app only the settings-bundle set is registered, so the two missing
    // classes stay undefined.
    device::ProcessScope inPreferences(simulator.launchSettingsApp());
    registerOverlayClasses(ModuleSet::settingsBundle);
    for (const char* name : {"KillApp", "Weather", "QuickSwitch", "Favorites", "Respring",
                             "Settings", "QuickSwitchApp", "Confirm", "Cancel"})
        EXPECT_TRUE(runtime::classNamed("QLE" + std::string(name) + "Extension")) << name;
    EXPECT_FALSE(runtime::classNamed("QLEToggleTouchExtension"));
    EXPECT_FALSE(runtime::classNamed("QLELastAppExtension"));
}

TEST_F(ModulesTest, EveryModuleRunsTheBaseSteps) {
    for (const char* name :
         {"Back", "Switcher", "Home", "ScreenShot", "Lock", "Search", "KillApp", "ToggleTouch",
          "LastApp", "QuickSwitch", "Favorites", "Respring", "Settings"}) {
        // Mail goes in front each round, so modules acting on the front app have one.
        input.launch("com.example.mail");
        const std::size_t before = logCount("[qle] performAction --v");
        perform(name);
        EXPECT_EQ(logCount("[qle] performAction --v"), before + 1) << name;
        EXPECT_TRUE(window()->isPreformingAction()) << name;
        window()->dismiss();
        device().runFor(1);
        // Dismissing, a second of time and unlocking undo what the module did, so each module
        // starts from the same state.
        input.unlock();
    }
}

TEST_F(ModulesTest, BackPostsToTheAppInFrontAfterTheBaseSteps) {
    std::vector<Dictionary> received;
    notify::DistributedNotificationCenter::addObserver(
        "com.kestro.quillet.messagingcenter.pop", std::nullopt,
        [&](const notify::DistributedNotification& note) { received.push_back(note.userInfo); });
    perform("Back");
    EXPECT_TRUE(received.empty());  // the home screen is in front
    EXPECT_TRUE(logged("[qle] performAction --v"));
    EXPECT_TRUE(window()->isPreformingAction());

    input.launch("com.example.notes");
    perform("Back");
    ASSERT_EQ(received.size(), 1u);
    // The posted info carries the front app's identifier under bundleId.
    EXPECT_EQ(received[0], (Dictionary{{"bundleId", "com.example.notes"}}));
}

TEST_F(ModulesTest, SwitcherOpensTheSwitcher) {
    perform("Switcher");
    EXPECT_EQ(effects(), (std::vector<std::string>{"opened the switcher"}));
    EXPECT_EQ(device::CallRecord::current().last("activateSwitcherNoninteractivelyWithSource:"),
              device::CallRecord::Arguments{1});
}

TEST_F(ModulesTest, HomeGoesHomeOnlyOutsideTheTiltStyle) {
    for (std::uint64_t style :
         {QLEWindow::ControlStyleTilt, QLEWindow::ControlStyleDrag, QLEWindow::ControlStyleTouch}) {
        input.launch("com.example.notes");
        const std::size_t before = effectCount();
        window()->setControlStyle(style);
        perform("Home");
        // Only tilt leaves the app in front and logs nothing; drag and touch each go home with one
        // effect.
        EXPECT_EQ(input.frontmostBundleIdentifier().has_value(),
                  style == QLEWindow::ControlStyleTilt)
            << style;
        EXPECT_EQ(effectCount() - before, style == QLEWindow::ControlStyleTilt ? 0u : 1u) << style;
        window()->dismiss();
    }
}

TEST_F(ModulesTest, ScreenshotClosesTheRowBeforeTheBaseSteps) {
    auto window = this->window();
    // After drag is set twice the row is showing; Screenshot must close it and return to tilt
    // while the base steps still flag the window.
    window->setControlStyle(QLEWindow::ControlStyleDrag);
    window->setControlStyle(QLEWindow::ControlStyleDrag);
    ASSERT_TRUE(window->isShowing());
    perform("ScreenShot");
    EXPECT_FALSE(window->isShowing());
    EXPECT_EQ(window->controlStyle(), QLEWindow::ControlStyleTilt);
    EXPECT_TRUE(window->isPreformingAction());
    EXPECT_EQ(effects(), (std::vector<std::string>{"took a screenshot"}));
}

TEST_F(ModulesTest, LockClosesTheRowAtOnceAndLocksTwoTenthsLater) {
    auto window = this->window();
    window->presentDelayed();
    // The row closes at once, but the lock press waits 0.2 s, so at 0.19 s the device is still
    // unlocked.
    perform("Lock");
    EXPECT_FALSE(window->isPresenting());
    device().runFor(0.19);
    EXPECT_FALSE(input.isLocked());
    device().runFor(0.01);
    EXPECT_TRUE(input.isLocked());
    EXPECT_EQ(effects(), (std::vector<std::string>{"pressed lock"}));
}

TEST_F(ModulesTest, SearchGoesHomeThenOpensSearch) {
    input.launch("com.example.notes");
    const std::size_t before = effectCount();
    perform("Search");
    const std::vector<std::string> all = effects();
    // Only effects after `before` count, which leaves out the launch of notes and shows going home
    // came before search.
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
              (std::vector<std::string>{"went home by shortcut", "opened search"}));
}

TEST_F(ModulesTest, KillAppQuitsExactlyTheAppInFront) {
    input.launch("com.example.mailer");
    input.launch("com.example.mail");
    // Mail is in front with mailer behind it, so only mail's layout may be quit.
    perform("KillApp");
    EXPECT_TRUE(effect("went home"));
    EXPECT_TRUE(effect("quit com.example.mail"));
    EXPECT_FALSE(effect("quit com.example.mailer"));
    EXPECT_EQ(input.appLayoutIdentifiers(), (std::vector<std::string>{"com.example.mailer"}));
    EXPECT_EQ(device::CallRecord::current().last("_quitAppsRepresentedByAppLayout:forReason:"),
              device::CallRecord::Arguments{1});
}

// A neighbour whose identifier begins with the front app's is never quit in
// its place, even when the front app has no layout of its own.
TEST_F(ModulesTest, KillAppLeavesAPrefixSharingNeighbour) {
    input.launch("com.example.mailer");
    input.launch("com.example.mail");
    springboard::HomeScreenState& state = springboard::HomeScreenState::current();
    // The first layout is mail's, launched last; removing it leaves the front app with no layout
    // while mailer keeps one.
    state.removeLayout(state.appLayouts().front());
    perform("KillApp");
    EXPECT_TRUE(effect("went home"));
    // No quit happens at all, though mailer's identifier begins with mail's.
    EXPECT_FALSE(effect("quit "));
    EXPECT_EQ(input.appLayoutIdentifiers(), (std::vector<std::string>{"com.example.mailer"}));
}

TEST_F(ModulesTest, KillAppOnTheHomeScreenDoesNothing) {
    perform("KillApp");
    // With no app in front there is nothing to quit, so not even going home is logged.
    EXPECT_TRUE(effects().empty());
}

TEST_F(ModulesTest, ToggleTouchPerStyle) {
    auto window = this->window();
    perform("ToggleTouch");
    // Entering touch waits 0.3 s: still tilt at 0.29 s, touch with the row presenting at 0.3 s;
    // toggling back is immediate and closes the row.
    device().runFor(0.29);
    EXPECT_EQ(window->controlStyle(), QLEWindow::ControlStyleTilt);
    device().runFor(0.01);
    EXPECT_EQ(window->controlStyle(), QLEWindow::ControlStyleTouch);
    EXPECT_TRUE(window->isPresenting());

    perform("ToggleTouch");
    EXPECT_EQ(window->controlStyle(), QLEWindow::ControlStyleTilt);
    EXPECT_FALSE(window->isPresenting());
}

TEST_F(ModulesTest, LastAppSkipsTheAppInFront) {
    input.launch("com.example.notes");
    input.launch("com.example.mail");
    perform("LastApp");  // mail is in front: the app of the second layout
    EXPECT_TRUE(logged("[QLE] lastApp: com.example.notes"));
    EXPECT_EQ(input.frontmostBundleIdentifier(), "com.example.notes");

    input.goHome();
    perform("LastApp");  // home screen in front: the app of the first layout
    EXPECT_EQ(logCount("[QLE] lastApp: com.example.notes"), 2u);
    EXPECT_EQ(input.frontmostBundleIdentifier(), "com.example.notes");
}

TEST_F(ModulesTest, LastAppWithNothingToSwitchToLaunchesNothing) {
    // With no layouts, and then with only the front app's, nothing is launched or logged; the one
    // effect is the test's own launch.
    perform("LastApp");  // no layout at all
    input.launch("com.example.notes");
    perform("LastApp");  // one layout, and its app is in front
    EXPECT_FALSE(logged("[QLE] lastApp"));
    EXPECT_EQ(effects(), (std::vector<std::string>{"launched com.example.notes"}));
}

}  // namespace
}  // namespace quillet
