/*
 * Tests the overlay's sub-action modules: QuickSwitch, Favorites, Respring and Settings. The
 * fixture writes a settings file listing the four modules in a fixed order and installs eight
 * one-letter apps. Helpers raise the module row, choose an indicator by its position, and describe
 * the current row as names. In these tests, choosing a module replaces the row with its
 * sub-actions and pushes onto the window's indicatorsStack. Choosing Cancel, or finishing a
 * choice, brings the module row back and leaves the stack empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay/IndicatorView.h"
#include "overlay/Notifications.h"
#include "overlay/OverlayClasses.h"
#include "overlay/QLEFavoritesExtension.h"
#include "overlay/QLESettingsExtension.h"
#include "overlay/QLEWindow.h"
#include "overlay/SubActions.h"
#include "platform/device/CallRecord.h"
#include "platform/foundation/PropertyList.h"
#include "platform/runtime/ClassTable.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/springboard/InstalledApplication.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "tests/overlay/OverlayFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;
using Names = std::vector<std::string>;

// The order matters: the settings file lists the modules in this order, and chooseModule turns a
// name into a row position by searching here.
const Names kModuleRow{"QuickSwitch", "Favorites", "Respring", "Settings"};

std::string app(const std::string& letter) {
    // For example, "x" becomes "com.example.x", the identifier under which the fixture installs
    // that app.
    return "com.example." + letter;
}

// App sub-actions as the simulator names them.
Names appRow(const Names& letters) {
    // For example, appRow({"a"}) gives {"QuickSwitchApp:com.example.a", "Cancel"}, matching what
    // row() reports for an app sub-action followed by Cancel.
    Names names;
    for (const std::string& letter : letters)
        names.push_back("QuickSwitchApp:" + app(letter));
    names.push_back("Cancel");
    return names;
}

class SubActionModulesTest : public OverlayFixture {
  protected:
    SubActionModulesTest() {
        // The settings file is written before any test touches window(), so every window the tests
        // get has read this module row.
        writeSettings(Dictionary{{"modules", Array(kModuleRow.begin(), kModuleRow.end())},
                                 {"animationMultiplier", 1.0f}});
        // Installs eight apps whose display name is their letter. "x" serves as the app left in
        // front.
        for (const char* letter : {"a", "b", "c", "d", "e", "f", "g", "x"})
            input.installApp(app(letter), letter);
    }

    void bringModuleRowUp() {
        window()->presentDelayed();
        // 0.6 s outlasts the delayed presentation, so the module row is up when this returns.
        device().runFor(0.6);
    }

    void launch(const Names& letters) {
        for (const std::string& letter : letters)
            input.launch(app(letter));
    }

    // The current row, each indicator by its name and the app it stands for.
    Names row() {
        Names names;
        for (const auto& indicator : window()->currentIndicators()) {
            // Indicators without a string bundleId, such as modules and Cancel, contribute only
            // their extension name.
            const std::string* bundleIdentifier = indicator->info()["bundleId"].asString();
            names.push_back(indicator->extensionName() +
                            (bundleIdentifier ? ":" + *bundleIdentifier : ""));
        }
        return names;
    }

    std::shared_ptr<IndicatorView> indicator(std::size_t position) {
        return window()->currentIndicators().at(position);
    }

    // Chooses the indicator at `position` of the current row.
    void choose(std::size_t position) {
        indicator(position)->performAction();
        // Runs any work that the action deferred, so the row and the effects are settled before
        // the test inspects them.
        device().runDue();
    }

    // Chooses a module of the module row.
    void chooseModule(const std::string& name) {
        // The name must be one of kModuleRow. Otherwise the position equals the row size, and the
        // call to at() in indicator() throws.
        const auto found = std::find(kModuleRow.begin(), kModuleRow.end(), name);
        choose(static_cast<std::size_t>(found - kModuleRow.begin()));
    }

    void writeFavorites(const Names& letters) {
        Array enabled;
        for (const std::string& letter : letters)
            enabled.emplace_back(app(letter));
        // Both the folder creation and the write must succeed, or the test stops here instead of
        // failing later for a confusing reason.
        ASSERT_TRUE(device().fileSystem().createDirectories(kModuleSettingsFolder));
        ASSERT_TRUE(foundation::writePropertyListFile(
            foundation::Value(Dictionary{{"enabledApps", enabled}}),
            device().fileSystem().hostPath(moduleSettingsPath("Favorites")), true));
    }

    std::shared_ptr<QLEFavoritesExtension> favorites() {
        // Favorites is second in kModuleRow, so it sits at position 1 of the module row.
        return std::dynamic_pointer_cast<QLEFavoritesExtension>(indicator(1));
    }

    static std::shared_ptr<const uikit::Image> iconOf(const std::string& letter) {
        return springboard::HomeScreenState::current().installedApplication(app(letter))->icon();
    }

    std::vector<std::string> effects() { return device().log().lines(device::LogKind::effect); }
};

TEST_F(SubActionModulesTest, QuickSwitchOffersTheFiveMostRecentOtherAppsOldestFirst) {
    // x is launched last and ends up in front. The other six follow it in the switcher, most
    // recent first.
    launch({"f", "e", "d", "c", "b", "a", "x"});  // the switcher lists x, a, b, ... f
    bringModuleRowUp();
    chooseModule("QuickSwitch");
    // x is skipped as the app in front. Of the remaining six, the five most recent are a to e,
    // shown oldest first, so e leads and f, the sixth, is dropped.
    EXPECT_EQ(row(), appRow({"e", "d", "c", "b", "a"}));
    EXPECT_TRUE(window()->isPreformingAction());  // the base steps ran too
    EXPECT_EQ(window()->indicatorsStack().size(), 1u);
    EXPECT_TRUE(indicator(0)->imgView()->image()->sharesPixelsWith(*iconOf("e")));
    EXPECT_EQ(device::CallRecord::current().last("generateIconImage:"),
              device::CallRecord::Arguments{1});
    EXPECT_EQ(indicator(0)->imgView()->alpha(), 1.0);

    // An app launches and its row stays; Cancel brings the module row back.
    choose(1);
    EXPECT_EQ(input.frontmostBundleIdentifier(), app("d"));
    EXPECT_EQ(row(), appRow({"e", "d", "c", "b", "a"}));
    choose(5);
    EXPECT_EQ(row(), kModuleRow);
    EXPECT_TRUE(window()->indicatorsStack().empty());
}

TEST_F(SubActionModulesTest, QuickSwitchOverTheHomeScreenSkipsNoLayout) {
    launch({"c", "b", "a"});
    input.goHome();
    bringModuleRowUp();
    chooseModule("QuickSwitch");
    // With no app in front, nothing is skipped, so all three launched apps are offered.
    EXPECT_EQ(row(), appRow({"c", "b", "a"}));
}

TEST_F(SubActionModulesTest, QuickSwitchWithOnlyTheAppInFrontOffersCancelAlone) {
    launch({"x"});
    bringModuleRowUp();
    chooseModule("QuickSwitch");
    EXPECT_EQ(row(), Names{"Cancel"});
}

TEST_F(SubActionModulesTest, QuickSwitchOffersAnAppThatHeadsTwoLayoutsTwice) {
    launch({"a"});
    springboard::HomeScreenState::current().addLayout({app("a"), app("b")});
    input.goHome();
    bringModuleRowUp();
    chooseModule("QuickSwitch");
    // The test expects a twice and b not at all: a is offered once for each layout it heads, and b
    // heads none.
    EXPECT_EQ(row(), appRow({"a", "a"}));
}

TEST_F(SubActionModulesTest, FavoritesWithoutAListShowsTheStarAndDoesOnlyTheBaseSteps) {
    const auto star = IndicatorView::iconFileNamed("star");
    // No file; then a file, but the indicator is built while the row is down.
    bringModuleRowUp();
    const auto withoutFile = favorites();
    writeFavorites({"a"});
    window()->dismiss();
    // Constructed directly through the runtime while the row is down, after the favourites file
    // exists. Below, it is still expected to have no appIds.
    auto builtWhileDown = runtime::allocAs<QLEFavoritesExtension>("QLEFavoritesExtension");
    builtWhileDown->initWithFrame({0, 0, 50, 50});
    // And a list with no app in it.
    writeFavorites({});
    bringModuleRowUp();
    const auto emptyList = favorites();
    ASSERT_EQ(emptyList->appIds(), std::vector<std::string>{});

    for (const auto& indicator : {withoutFile, builtWhileDown, emptyList}) {
        // emptyList is skipped here because its appIds is an empty list rather than absent, as the
        // assertion above shows.
        if (indicator != emptyList) {
            EXPECT_FALSE(indicator->appIds());
        }
        EXPECT_EQ(indicator->imgView()->image()->pixels(), star->pixels());
        const std::size_t before = effects().size();
        indicator->performAction();
        device().runDue();
        // No effect is logged and the stack stays empty, so none of the three indicators opens a
        // sub-row or launches anything.
        EXPECT_EQ(effects().size(), before);
        EXPECT_TRUE(window()->indicatorsStack().empty());
    }
}

TEST_F(SubActionModulesTest, FavoritesWithOneAppShowsItsIconAndLaunchesItAtOnce) {
    writeFavorites({"b"});
    bringModuleRowUp();
    // A single favourite replaces the star with that app's own icon, and choosing it launches the
    // app without a sub-row.
    EXPECT_TRUE(favorites()->imgView()->image()->sharesPixelsWith(*iconOf("b")));
    chooseModule("Favorites");
    EXPECT_EQ(input.frontmostBundleIdentifier(), app("b"));
    EXPECT_EQ(row(), kModuleRow);
    EXPECT_TRUE(window()->indicatorsStack().empty());
}

TEST_F(SubActionModulesTest, FavoritesWithSevenAppsOffersThemAllAndAChoiceBringsTheModulesBack) {
    writeFavorites({"g", "a", "f", "b", "e", "c", "d"});
    bringModuleRowUp();
    // More than one favourite keeps the star.
    EXPECT_EQ(favorites()->imgView()->image()->pixels(),
              IndicatorView::iconFileNamed("star")->pixels());
    chooseModule("Favorites");
    // All seven apps appear in file order. Unlike QuickSwitch, Favorites applies no limit of five
    // and no ordering by recency.
    EXPECT_EQ(row(), appRow({"g", "a", "f", "b", "e", "c", "d"}));
    // Position 2 is f. The module row only returns after the following one-second wait.
    choose(2);
    EXPECT_EQ(input.frontmostBundleIdentifier(), app("f"));
    device().runFor(1.0);
    EXPECT_EQ(row(), kModuleRow);
    EXPECT_TRUE(window()->indicatorsStack().empty());
}

TEST_F(SubActionModulesTest, AFavoritesIndicatorInTheSettingsAppMakesAWindowThatShowsNoRow) {
    device::ProcessScope inSettings(simulator.launchSettingsApp());
    // Registers the overlay classes for the settings bundle inside the Settings app process, so
    // the indicator can be created there.
    registerOverlayClasses(ModuleSet::settingsBundle);
    runtime::allocAs<IndicatorView>("QLEFavoritesExtension")->initWithFrame({0, 0, 0, 0});
    const auto windows = uikit::Application::shared()->windows();
    // The Settings app's own window, and the overlay window the indicator made.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows.back(), QLEWindow::sharedWindow());
    EXPECT_TRUE(QLEWindow::sharedWindow()->currentIndicators().empty());
}

TEST_F(SubActionModulesTest, AppBlocksWithoutABundleIdDoNothing) {
    bringModuleRowUp();
    chooseModule("Respring");
    for (IndicatorView::Block block : {launchAppBlock, launchAppThenPopBlock}) {
        // Each block is given a missing value, then a bundleId that is a number rather than a
        // string. The test expects no app launch and no change to the Respring sub-row.
        block(foundation::Value());
        block(Dictionary{{"bundleId", 7}});
    }
    device().runDue();
    EXPECT_EQ(row(), (Names{"Confirm", "Cancel"}));
    EXPECT_FALSE(input.frontmostBundleIdentifier());
}

TEST_F(SubActionModulesTest, RespringAsksForConfirmationAndCancelBringsTheModulesBack) {
    bringModuleRowUp();
    chooseModule("Respring");
    EXPECT_EQ(row(), (Names{"Confirm", "Cancel"}));
    choose(1);
    EXPECT_EQ(row(), kModuleRow);
    EXPECT_TRUE(window()->indicatorsStack().empty());
}

TEST_F(SubActionModulesTest, SettingsLockFlipsTheWindowsStateThenLocksAsTheLockModule) {
    auto settings = runtime::allocAs<QLESettingsExtension>("QLESettingsExtension");
    // An unknown icon name yields no image.
    EXPECT_FALSE(settings->imageFromString("no such icon"));
    // The loop runs once unlocked and once locked. The sub-row shows the "lock" icon when unlocked
    // and the "unlock" icon when locked.
    for (const bool lockedBefore : {false, true}) {
        bringModuleRowUp();
        chooseModule("Settings");
        ASSERT_EQ(row(), (Names{"Lock", "Cancel"}));
        EXPECT_TRUE(window()->isPreformingAction());  // the base steps ran too
        const auto image = IndicatorView::iconFileNamed(lockedBefore ? "unlock" : "lock");
        EXPECT_EQ(indicator(0)->imgView()->image()->pixels(), image->pixels());
        choose(0);
        // Choosing Lock flips the window's locked state and hides the window. After 0.2 s the
        // device itself is locked.
        EXPECT_EQ(window()->locked(), !lockedBefore);
        EXPECT_FALSE(window()->isShowing());
        device().runFor(0.2);
        EXPECT_EQ(input.isLocked(), true);
        // Unlocks and waits a second so the next pass starts from an unlocked device with the
        // flipped window state.
        input.unlock();
        device().runFor(1.0);
    }
}

}  // namespace
}  // namespace quillet
