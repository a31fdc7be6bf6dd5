/*
 * Drives the Quillet page that orders modules, through the simulated Settings app, and checks what
 * the page shows, stores and posts. The page has an enabled section, read from the modules list in
 * the settings file, and a disabled section holding every other known module, sorted by name. Each
 * dragged row makes the page re-read the settings file, write the enabled list back with the other
 * keys kept, and post a notification carrying the new contents; the disabled order lives only on
 * the page. Other tests cover unknown or non-text names, pushing per-module settings pages, the
 * value accessors, the table style under each initialiser, and a move reaching the SpringBoard
 * indicator row.
 */
#include "preferences/ModuleManager.h"

#include <gtest/gtest.h>

#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/device/CallRecord.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/settingsapp/SettingsApp.h"
#include "platform/springboard/HomeScreenInput.h"
#include "platform/uikit/NavigationController.h"
#include "preferences/ModuleSettingsController.h"
#include "tests/preferences/PreferencesFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;
using uikit::IndexPath;

using Texts = std::vector<std::string>;

// The enabled list used as the starting settings file.
const Array kFirstRunModules{"Back", "Switcher", "Home", "QuickSwitch", "Respring"};
// The twelve known module names, in name order; this is the disabled section's order when nothing
// is enabled.
const Array kSortedModules{"Back",       "Favorites", "Home",        "KillApp",
                           "LastApp",    "Lock",      "QuickSwitch", "Respring",
                           "ScreenShot", "Search",    "Switcher",    "ToggleTouch"};

class ModuleManagerTest : public PreferencesFixture {
  protected:
    // Opens the page anew from the root page, as a person does.
    std::shared_ptr<ModuleManager> open() {
        openModuleManager();
        // Gives null when the top page is not a ModuleManager, which the tests catch with
        // ASSERT_TRUE.
        return std::dynamic_pointer_cast<ModuleManager>(top());
    }
    static std::shared_ptr<uikit::ViewController> top() {
        return settingsapp::SettingsApp::navigationController()->topViewController();
    }
    // The title lines of a section as shown.
    Texts titles(std::size_t section) {
        const settingsapp::SettingsScreen screen = input.screen();
        Texts shown;
        // A section past the end gives an empty list.
        if (section < screen.sections.size()) {
            for (const auto& row : screen.sections[section].rows)
                shown.push_back(row.text);
        }
        return shown;
    }
    Value stored(std::string_view key) {
        const std::optional<Dictionary> file = readFile(kSettingsFile);
        // Gives None when there is no settings file.
        return file ? Value(*file)[std::string(key)] : Value();
    }
};

TEST_F(ModuleManagerTest, FirstRunListsTheEnabledModulesThenTheOthersByName) {
    writeFile(kSettingsFile, {{"modules", kFirstRunModules}});
    // Drains earlier notifications and log lines, so the checks below see only what opening the
    // page produces.
    takeNotifications();
    takeLog();
    const auto page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->allModules(), kSortedModules);
    EXPECT_EQ(page->enabledModules(), kFirstRunModules);
    // The disabled list holds everything that is not enabled, still in name order.
    EXPECT_EQ(page->disabledModules(), (Array{"Favorites", "KillApp", "LastApp", "Lock",
                                              "ScreenShot", "Search", "ToggleTouch"}));

    const settingsapp::SettingsScreen screen = input.screen();
    EXPECT_EQ(screen.title, "Manage Modules");
    ASSERT_EQ(screen.sections.size(), 2u);
    EXPECT_EQ(screen.sections[0].header, "Enabled Modules");
    EXPECT_EQ(screen.sections[1].header, "Disabled Modules");
    // Display names, not list names; Last App and Toggle Touch are found
    // because the library is loaded into the Settings app too.
    EXPECT_EQ(titles(0), (Texts{"Back", "Switcher", "Home", "QuickSwitch", "Respring"}));
    // Display names differ from list names: KillApp shows as Kill App, ScreenShot as Screenshot,
    // and ToggleTouch as Toggle Touch Mode.
    EXPECT_EQ(titles(1), (Texts{"Favorites", "Kill App", "Last App", "Lock", "Screenshot", "Search",
                                "Toggle Touch Mode"}));
    for (const auto& section : screen.sections) {
        for (const auto& row : section.rows) {
            EXPECT_TRUE(row.hasImage) << row.text;
            EXPECT_FALSE(row.detail.empty()) << row.text;
        }
    }
    EXPECT_EQ(screen.sections[1].rows[0].detail,
              "Shortcut to your favorite app(s), tap to configure");

    const auto table = page->tableView();
    EXPECT_EQ(table->style(), uikit::TableViewStyle::grouped);
    // The table is in editing mode. Its disabled rows show a reorder control, with no editing
    // style and no indentation.
    EXPECT_TRUE(table->isEditing());
    const std::vector<uikit::VisibleTableSection> sections = table->visibleSections();
    for (const auto& row : sections[1].rows) {
        EXPECT_TRUE(row.showsReorderControl);
        EXPECT_EQ(row.editingStyle, uikit::TableViewCellEditingStyle::none);
        EXPECT_FALSE(row.indented);
    }

    const std::vector<std::string> log = takeLog();
    // Opening the page logs the enabled list, one name per indented line inside parentheses.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "[QLE] EM: (\n    Back,\n    Switcher,\n    Home,\n    QuickSwitch,\n"
                        "    Respring\n)"),
              log.end());
    EXPECT_TRUE(takeNotifications().empty()) << "opening the page stores nothing";
}

TEST_F(ModuleManagerTest, EachMoveStoresTheEnabledListInAFreshReadAndNotifies) {
    struct Case {
        const char* name;
        Array modules;
        IndexPath from;
        IndexPath to;
        Array expected;
    };
    // from and to are section and row pairs, where section 0 is enabled and section 1 is disabled.
    // Moving the only enabled module out leaves an empty list, and a move within the disabled
    // section still writes the unchanged enabled list.
    for (const Case& test : {
             // Row 5 of section 1 is Search, in the disabled order Favorites, KillApp, LastApp,
             // Lock, ScreenShot, Search.
             Case{"Search to the top",
                  kFirstRunModules,
                  {1, 5},
                  {0, 0},
                  Array{"Search", "Back", "Switcher", "Home", "QuickSwitch", "Respring"}},
             Case{"last enabled out", Array{"Lock"}, {0, 0}, {1, 3}, Array{}},
             Case{"reorder while enabled",
                  kFirstRunModules,
                  {0, 0},
                  {0, 4},
                  Array{"Switcher", "Home", "QuickSwitch", "Respring", "Back"}},
             Case{"reorder while disabled", kFirstRunModules, {1, 0}, {1, 6}, kFirstRunModules},
         }) {
        SCOPED_TRACE(test.name);
        writeFile(kSettingsFile, {{"modules", test.modules}, {"tiltMultiplier", 1.0}});
        ageFile(kSettingsFile);
        const auto page = open();
        takeNotifications();
        // Another page stores a key while this one is open.
        writeFile(kSettingsFile, {{"modules", test.modules}, {"invertTilt", true}});
        ageFile(kSettingsFile);

        // The written file drops tiltMultiplier and keeps invertTilt, so the move re-reads the
        // file rather than reusing what it read at open.
        ASSERT_TRUE(input.dragRow(test.from, test.to));
        EXPECT_TRUE(rewrittenSinceAged(kSettingsFile));
        // Ageing the file before the move lets these checks see that the move rewrote the file and
        // replaced it.
        EXPECT_TRUE(replacedSinceAged(kSettingsFile));
        EXPECT_EQ(readFile(kSettingsFile),
                  (Dictionary{{"modules", test.expected}, {"invertTilt", true}}));
        const auto notified = takeNotifications();
        ASSERT_EQ(notified.size(), 1u);
        // The notification carries the same contents as the file, which shows it was posted after
        // the write.
        EXPECT_EQ(notified[0], readFile(kSettingsFile)) << "posted after the write";
        EXPECT_EQ(page->enabledModules(), test.expected);
    }
    // The disabled order is never stored: a new page starts sorted again.
    open();
    EXPECT_EQ(titles(1), (Texts{"Favorites", "Kill App", "Last App", "Lock", "Screenshot", "Search",
                                "Toggle Touch Mode"}));
}

TEST_F(ModuleManagerTest, ARowOutsideTheListsIsNeitherMovedNorShownNorOpened) {
    writeFile(kSettingsFile, {{"modules", Array{"Back"}}});
    const auto page = open();
    takeNotifications();
    // With only Back enabled, section 0 has just row 0. Row 1 as a source, and row 2 or row 1 as a
    // destination in section 0, fall past its end, so each of these moves is ignored.
    page->moveRowAtIndexPath(*page->tableView(), {0, 1}, {1, 0});
    page->moveRowAtIndexPath(*page->tableView(), {1, 0}, {0, 2});
    page->moveRowAtIndexPath(*page->tableView(), {0, 0}, {0, 1});
    EXPECT_EQ(page->enabledModules(), Array{"Back"});
    // Eleven, which is the twelve known modules minus Back.
    EXPECT_EQ(page->disabledModules().size(), 11u);
    EXPECT_TRUE(takeNotifications().empty());
    // Nor does a row outside them show or open anything.
    EXPECT_EQ(page->cellForRowAtIndexPath(*page->tableView(), {0, 1})->textLabel()->text(), "");
    page->didSelectRowAtIndexPath(*page->tableView(), {0, 1});
    EXPECT_EQ(top(), page);
}

TEST_F(ModuleManagerTest, WithoutASettingsFileMovesChangeThePageOnlyAndStillNotify) {
    const auto page = open();
    EXPECT_TRUE(page->enabledModules().empty());
    EXPECT_EQ(page->disabledModules(), kSortedModules);
    // Drags Back, the first disabled row, to the top of the enabled section.
    ASSERT_TRUE(input.dragRow({1, 0}, {0, 0}));
    EXPECT_EQ(page->enabledModules(), Array{"Back"});
    EXPECT_EQ(titles(0), Texts{"Back"});
    // No file is created: only the page and the notification see the change.
    EXPECT_FALSE(readFile(kSettingsFile));
    EXPECT_EQ(takeNotifications().size(), 1u);
}

TEST_F(ModuleManagerTest, AFileWithoutModulesStartsEmptyAndGetsTheKeyAtTheFirstMove) {
    writeFile(kSettingsFile, {{"modules", "Back"}, {"tiltMultiplier", 2.0}});
    const auto page = open();
    EXPECT_TRUE(page->enabledModules().empty()) << "a text is no list";
    // A move inside the disabled section still writes, so the file gains an empty modules list
    // beside its other key.
    ASSERT_TRUE(input.dragRow({1, 1}, {1, 0}));
    EXPECT_EQ(readFile(kSettingsFile), (Dictionary{{"modules", Array{}}, {"tiltMultiplier", 2.0}}));
}

TEST_F(ModuleManagerTest, ANameThatSelectsNoClassShowsABlankRowThatOpensNothingAndCanLeave) {
    // Bogus names no module and 7 is not text, so both show as blank rows.
    writeFile(kSettingsFile, {{"modules", Array{"Bogus", "Back", 7}}});
    const auto page = open();
    const settingsapp::SettingsScreen screen = input.screen();
    ASSERT_EQ(screen.sections[0].rows.size(), 3u);
    for (const std::size_t blank : {0u, 2u}) {
        const auto& row = screen.sections[0].rows[blank];
        EXPECT_EQ(row.text, "");
        EXPECT_EQ(row.detail, "");
        EXPECT_FALSE(row.hasImage);
    }
    EXPECT_TRUE(input.tapRow({0, 0}));
    EXPECT_EQ(top(), page) << "nothing opens";

    ASSERT_TRUE(input.dragRow({0, 0}, {1, 0}));
    // Moving the blank Bogus row out drops it from the stored list, while the 7 is kept.
    EXPECT_EQ(stored("modules"), (Array{"Back", 7}));
    open();
    EXPECT_EQ(titles(0), (Texts{"Back", ""}));
    // Bogus does not join the disabled section, which holds eleven rows: every known module except
    // Back.
    EXPECT_EQ(titles(1).size(), 11u) << "gone from both sections";
}

TEST_F(ModuleManagerTest, ARowBuiltAfterABlankOneKeepsNothingOfIt) {
    // Reused cells: the module shown before must not show through.
    writeFile(kSettingsFile, {{"modules", Array{"Back"}}});
    const auto page = open();
    input.screen();
    writeFile(kSettingsFile, {{"modules", Array{"Bogus"}}});
    // The file and the page both change, and the table reloads so that row 0 is built again.
    page->setEnabledModules(Array{"Bogus"});
    page->tableView()->reloadData();
    const settingsapp::SettingsScreen screen = input.screen();
    EXPECT_EQ(screen.sections[0].rows[0].text, "");
    EXPECT_FALSE(screen.sections[0].rows[0].hasImage);
}

TEST_F(ModuleManagerTest, TappingARowPushesItsModulesSettingsPageAndKeepsTheRowSelected) {
    writeFile(kSettingsFile, {{"modules", kFirstRunModules}});
    const auto page = open();
    ASSERT_TRUE(input.tapRow({1, 0}));
    // Favorites, the first disabled row, opens a settings page of its own class.
    EXPECT_EQ(top()->className(), "QLEFavoritesExtensionSettingsController");
    EXPECT_EQ(device::CallRecord::current().last("pushViewController:animated:"),
              device::CallRecord::Arguments{true});
    EXPECT_EQ(input.screen().title, "Favorites Settings");

    settingsapp::SettingsApp::navigationController()->popViewControllerAnimated(true);
    // Back on the list, the tapped row stays selected.
    EXPECT_TRUE(input.screen().sections[1].rows[0].highlighted);
    ASSERT_TRUE(input.tapRow({0, 0}));
    const settingsapp::SettingsScreen shown = input.screen();
    // Back opens a generic form page with one empty section.
    EXPECT_EQ(top()->className(), "FormViewController");
    ASSERT_EQ(shown.sections.size(), 1u);
    EXPECT_EQ(shown.sections[0].header, "No Settings to Configure...");
    EXPECT_TRUE(shown.sections[0].rows.empty());
}

TEST_F(ModuleManagerTest, WithoutTheLibraryLastAppAndToggleTouchAreBlankRows) {
    // A separate simulator built without the library, driven through its own Settings app.
    sim::Simulator bundleOnly(sim::SimulatorOptions::withoutLibrary());
    settingsapp::SettingsAppInput settings(bundleOnly.device());
    bundleOnly.launchSettingsApp();
    ASSERT_TRUE(settings.openEntry("Quillet"));
    ASSERT_TRUE(settings.pressButton("Manage Modules"));
    const settingsapp::SettingsScreen screen = settings.screen();
    Texts shown;
    for (const auto& row : screen.sections[1].rows)
        shown.push_back(row.text);
    // Twelve rows in name order, with blanks where LastApp and ToggleTouch fall.
    EXPECT_EQ(shown, (Texts{"Back", "Favorites", "Home", "Kill App", "", "Lock", "QuickSwitch",
                            "Respring", "Screenshot", "Search", "Switcher", ""}));
}

TEST_F(ModuleManagerTest, TheValueAccessorsWithoutReservedKeysOrNotification) {
    const auto page = open();
    takeLog();
    const std::string file = "/var/mobile/Library/Preferences/com.example.manager.plist";
    const auto stored =
        row({{"key", "TemplateVersionExample"}, {"defaults", "com.example.manager"}});
    EXPECT_TRUE(page->getValueForSpecifier(stored).isNone());
    page->setValue(Value(true), stored);
    EXPECT_EQ(readFile(file), (Dictionary{{"TemplateVersionExample", true}}));
    // A stored true reads back as the text 1.
    EXPECT_EQ(page->getValueForSpecifier(stored), Value("1"));
    // A specifier with no defaults domain reads nothing.
    EXPECT_TRUE(page->getValueForSpecifier(row({{"key", "TextExample"}})).isNone());
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{
                  "key 'TemplateVersionExample' not found in plist '" + file + "'",
                  "saved key 'TemplateVersionExample' with value '1' to plist '" + file + "'",
                  "read key 'TemplateVersionExample' with value '1' from plist '" + file + "'"}));
    // Unlike a module move, storing a value posts no notification.
    EXPECT_TRUE(takeNotifications().empty());
}

TEST_F(ModuleManagerTest, EveryPageIsAGroupedTableWhateverItIsInitialisedWith) {
    const auto styleOf = [](const runtime::Id& made) {
        const auto page = std::dynamic_pointer_cast<uikit::TableViewController>(made);
        // Anything that is not a table page reads as plain, so only a grouped table passes.
        return page ? page->style() : uikit::TableViewStyle::plain;
    };
    for (const char* name : {"ModuleManager", "QLEFavoritesExtensionSettingsController"}) {
        SCOPED_TRACE(name);
        runtime::Class* cls = runtime::classNamed(name);
        EXPECT_EQ(styleOf(runtime::msgSend<runtime::Id>(cls->alloc(), "init")),
                  uikit::TableViewStyle::grouped);
        EXPECT_EQ(styleOf(runtime::msgSend<runtime::Id>(cls->alloc(), "initWithStyle:", 0)),
                  uikit::TableViewStyle::grouped);
        // Every initialiser, including one that asks for style 0 and one given a null coder, ends
        // up as a grouped table.
        EXPECT_EQ(
            styleOf(runtime::msgSend<runtime::Id>(cls->alloc(), "initWithCoder:", runtime::Id())),
            uikit::TableViewStyle::grouped);
    }
    const auto page = std::dynamic_pointer_cast<ModuleSettingsController>(
        runtime::msgSend<runtime::Id>(runtime::classNamed("ModuleSettingsController")->alloc(),
                                      "initWithModuleName:", std::string("Back")));
    ASSERT_TRUE(page);
    // The title is the module name followed by Settings.
    EXPECT_EQ(page->title(), "Back Settings");
    EXPECT_EQ(page->style(), uikit::TableViewStyle::grouped);
}

TEST_F(ModuleManagerTest, TheHomeScreenRowFollowsAModuleMove) {
    device::Process& springBoard = simulator.bootSpringBoard();
    device().runDue();
    open();
    ASSERT_TRUE(input.dragRow({1, 5}, {0, 0}));

    springboard::HomeScreenInput home(device());
    // A finger is held on the home screen for 0.6 seconds, and then the shared window's indicators
    // are read inside SpringBoard's scope.
    home.fingerOn();
    device().runFor(0.6);
    device::ProcessScope inHomeScreen(springBoard);
    Texts row;
    for (const auto& indicator : QLEWindow::sharedWindow()->currentIndicators())
        row.push_back(indicator->extensionName());
    // The indicators follow the stored enabled list, with Search moved to the front by the drag
    // made in the Settings app.
    EXPECT_EQ(row, (Texts{"Search", "Back", "Switcher", "Home", "QuickSwitch", "Respring"}));
}

}  // namespace
}  // namespace quillet
