/*
 * Tests the Favorites module's settings page, reached from the module manager. It lists visible
 * home-screen apps in an Enabled section and a Disabled section, and it writes the enabled list to
 * the module's settings file on every drag. The fixture boots the home screen, installs four apps,
 * one of them hidden, and clears the log and notifications, so each test sees only its own
 * effects. Cases cover what a first visit shows and logs, that each move rewrites the dictionary
 * read at load by replacing the file, how unknown entries are shown and kept, that failures still
 * log and notify, and that the home-screen module uses the new list.
 */
#include "overlay/QLEFavoritesExtensionSettingsController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "overlay/Notifications.h"
#include "overlay/QLEFavoritesExtension.h"
#include "overlay/QLEWindow.h"
#include "platform/foundation/Format.h"
#include "platform/settingsapp/SettingsApp.h"
#include "platform/springboard/HomeScreenInput.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/NavigationController.h"
#include "tests/preferences/PreferencesFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;
using uikit::IndexPath;

using Texts = std::vector<std::string>;

// The home screen running with the first-run settings and four apps, one of
// them hidden; the Settings app open at the root page.
class FavoritesPageTest : public PreferencesFixture {
  protected:
    FavoritesPageTest() : home(device()) {
        springBoard = &simulator.bootSpringBoard();
        // Lets the home screen finish its start-up work before apps are installed.
        device().runDue();
        home.installApp("com.example.notes", "Notes");
        home.installApp("com.example.mail", "Mail");
        // The false argument marks the app as hidden, so it appears in neither list.
        home.installApp("com.example.hidden", "Hidden", false);
        home.installApp("com.example.atlas", "atlas");
        takeLog();
        takeNotifications();
    }

    // Opens the page anew through the module manager's Favorites row.
    std::shared_ptr<QLEFavoritesExtensionSettingsController> open() {
        openModuleManager();
        EXPECT_TRUE(input.tapRowWithText("Favorites"));
        // Null if the tap did not push a page of this class.
        return std::dynamic_pointer_cast<QLEFavoritesExtensionSettingsController>(
            settingsapp::SettingsApp::navigationController()->topViewController());
    }
    // The display names a section shows on its detail lines.
    Texts names(std::size_t section) {
        Texts shown;
        const settingsapp::SettingsScreen screen = input.screen();
        // at throws for a section the screen does not have.
        for (const auto& row : screen.sections.at(section).rows)
            shown.push_back(row.detail);
        return shown;
    }
    // How often `line` was logged since the last look at the log.
    long countInLog(const std::string& line) {
        // takeLog consumes the lines, so each call counts only lines logged after the previous
        // look.
        const Texts log = takeLog();
        return std::count(log.begin(), log.end(), line);
    }

    const std::string kFavoritesFile = moduleSettingsPath("Favorites");
    springboard::HomeScreenInput home;
    device::Process* springBoard = nullptr;
};

TEST_F(FavoritesPageTest, AFirstVisitListsEveryVisibleAppByTitleAndWritesNothing) {
    const auto page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(countInLog("[QLE] creating new dict"), 1);
    // The hidden app is missing. The id order follows the display names atlas, Mail, Notes when
    // letter case is ignored.
    EXPECT_EQ(page->allApps(),
              (Array{"com.example.atlas", "com.example.mail", "com.example.notes"}));
    EXPECT_TRUE(page->enabledApps().empty());

    const settingsapp::SettingsScreen screen = input.screen();
    EXPECT_EQ(screen.title, "Favorites Settings");
    ASSERT_EQ(screen.sections.size(), 2u);
    EXPECT_EQ(screen.sections[0].header, "Enabled Apps");
    EXPECT_EQ(screen.sections[1].header, "Disabled Apps");
    EXPECT_TRUE(screen.sections[0].rows.empty());
    EXPECT_EQ(names(1), (Texts{"atlas", "Mail", "Notes"}));
    // Disabled rows leave the title empty and show the app's name as detail, next to its icon.
    for (const auto& row : screen.sections[1].rows) {
        EXPECT_EQ(row.text, "");
        EXPECT_TRUE(row.hasImage);
    }
    const auto shown = page->tableView()->visibleSections()[1].rows[0];
    EXPECT_DOUBLE_EQ(shown.cell->imageView()->image()->size().width, 29);
    EXPECT_TRUE(shown.showsReorderControl);
    EXPECT_EQ(shown.editingStyle, uikit::TableViewCellEditingStyle::none);

    // Tapping a row neither keeps it highlighted nor pushes another page.
    EXPECT_TRUE(input.tapRow({1, 0}));
    EXPECT_FALSE(input.screen().sections[1].rows[0].highlighted);
    EXPECT_EQ(settingsapp::SettingsApp::navigationController()->topViewController(), page);
    // A first visit writes no file and sends no notification.
    EXPECT_FALSE(readFile(kFavoritesFile));
    EXPECT_TRUE(takeNotifications().empty());

    // Once the file exists, reopening logs that it was found instead of creating a new dictionary.
    writeFile(kFavoritesFile, {{"enabledApps", Array{}}});
    open();
    EXPECT_EQ(countInLog("[QLE] extension plist exists"), 1);
    EXPECT_EQ(countInLog("[QLE] creating new dict"), 0);
}

TEST_F(FavoritesPageTest, EachMoveWritesTheDictionaryReadAtLoadWithTheEnabledApps) {
    // from and to are (section, row) paths; section 0 is Enabled and section 1 is Disabled.
    struct Case {
        const char* name;
        std::optional<Dictionary> file;
        IndexPath from;
        IndexPath to;
        Dictionary expected;
    };
    for (const Case& test : {
             // With nothing enabled, Disabled holds atlas, Mail and Notes at rows 0 to 2, so {1,
             // 1} is Mail. In the last case, {1, 2} is Notes.
             Case{"first move",
                  std::nullopt,
                  {1, 1},
                  {0, 0},
                  Dictionary{{"enabledApps", Array{"com.example.mail"}}}},
             Case{"last app out",
                  Dictionary{{"enabledApps", Array{"com.example.notes"}}},
                  {0, 0},
                  {1, 2},
                  Dictionary{{"enabledApps", Array{}}}},
             Case{"reorder while disabled, other keys kept",
                  Dictionary{{"enabledApps", Array{"com.example.notes"}}, {"columns", 3}},
                  {1, 0},
                  {1, 1},
                  Dictionary{{"enabledApps", Array{"com.example.notes"}}, {"columns", 3}}},
             Case{"a file without the list",
                  Dictionary{{"columns", 3}},
                  {1, 2},
                  {0, 0},
                  Dictionary{{"enabledApps", Array{"com.example.notes"}}, {"columns", 3}}},
         }) {
        SCOPED_TRACE(test.name);
        // Each case starts with no file, so the file from the previous case does not carry over.
        std::filesystem::remove(device().fileSystem().hostPath(kFavoritesFile));
        if (test.file) {
            writeFile(kFavoritesFile, *test.file);
            // Aged only when the case has a file, because the replacement check needs the earlier
            // file's number.
            ageFile(kFavoritesFile);
        }
        open();
        // Clears what loading the page logged and sent, so the checks below see only the move.
        takeLog();
        takeNotifications();
        ASSERT_TRUE(input.dragRow(test.from, test.to));
        EXPECT_EQ(readFile(kFavoritesFile), test.expected);
        if (test.file) {
            EXPECT_TRUE(rewrittenSinceAged(kFavoritesFile));
            EXPECT_TRUE(replacedSinceAged(kFavoritesFile));
        }
        // One log line per move, holding the dictionary as formatted by %@.
        EXPECT_EQ(takeLog(),
                  Texts{foundation::format("[QLE] wrote settings: %@", {Value(test.expected)})});
        EXPECT_EQ(takeNotifications().size(), 1u);
    }
}

TEST_F(FavoritesPageTest, TheLogLineShowsTheWholeDictionary) {
    writeFile(kFavoritesFile, {{"enabledApps", Array{}}, {"columns", 3}});
    open();
    takeLog();
    ASSERT_TRUE(input.dragRow({1, 1}, {0, 0}));
    // The format sorts keys, so columns comes before enabledApps, and it indents nested values by
    // four spaces.
    EXPECT_EQ(takeLog(), Texts{"[QLE] wrote settings: {\n    columns = 3;\n    enabledApps = (\n"
                               "        com.example.mail\n    );\n}"});
}

TEST_F(FavoritesPageTest, AnAppAppListDoesNotKnowShowsNothingAndLeavesOnceMovedOut) {
    // The list holds an id no installed app has, a known id and a number. Rows 0 and 2 are the two
    // entries with no app.
    writeFile(kFavoritesFile, {{"enabledApps", Array{"com.example.gone", "com.example.mail", 7}}});
    open();
    const settingsapp::SettingsScreen screen = input.screen();
    ASSERT_EQ(screen.sections[0].rows.size(), 3u);
    for (const std::size_t unknown : {0u, 2u}) {
        const auto& row = screen.sections[0].rows[unknown];
        EXPECT_EQ(row.text, "");
        EXPECT_EQ(row.detail, "");
        EXPECT_FALSE(row.hasImage);
    }
    EXPECT_EQ(names(1), (Texts{"atlas", "Notes"}));

    // Moving the unknown id out removes it from the file. The number 7 stays, and no row for the
    // unknown id appears among the disabled apps.
    ASSERT_TRUE(input.dragRow({0, 0}, {1, 0}));
    EXPECT_EQ(readFile(kFavoritesFile),
              (Dictionary{{"enabledApps", Array{"com.example.mail", 7}}}));
    open();
    // After reopening, the number still takes an enabled row with an empty name.
    EXPECT_EQ(names(0), (Texts{"Mail", ""}));
    EXPECT_EQ(names(1), (Texts{"atlas", "Notes"}));
}

TEST_F(FavoritesPageTest, AFailedWriteOrNoDictionaryStillLogsAndNotifies) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        Texts logged;
    };
    const auto hostFile = device().fileSystem().hostPath(kFavoritesFile);
    for (const Case& test : {
             // Removing the settings folder makes the write fail. The error is logged before the
             // usual settings line.
             Case{"no folder",
                  [&] { std::filesystem::remove_all(hostFile.parent_path()); },
                  {std::string("could not write ") + kFavoritesFile + ": No such file or directory",
                   "[QLE] wrote settings: {\n    enabledApps = (\n        com.example.atlas\n    "
                   ");\n}"}},
             Case{"no dictionary in the file",
                  [&] {
                      std::filesystem::create_directories(hostFile.parent_path());
                      std::ofstream(hostFile) << "no property list";
                  },
                  {"[QLE] wrote settings: (null)"}},
         }) {
        SCOPED_TRACE(test.name);
        test.prepare();
        const auto page = open();
        EXPECT_TRUE(page->enabledApps().empty());
        EXPECT_EQ(names(1), (Texts{"atlas", "Mail", "Notes"}));
        takeLog();
        takeNotifications();
        ASSERT_TRUE(input.dragRow({1, 0}, {0, 0}));
        EXPECT_FALSE(readFile(kFavoritesFile));
        EXPECT_EQ(takeLog(), test.logged);
        EXPECT_EQ(takeNotifications().size(), 1u);
        // The screen keeps the move even though nothing was stored.
        EXPECT_EQ(names(0), Texts{"atlas"});
    }
}

TEST_F(FavoritesPageTest, TheFavoritesModuleOffersTheAppMovedInAtItsNextBuild) {
    // The first drag moves a module into the manager's enabled section and the tap opens the top
    // row. The second drag enables Mail, row 1 of atlas, Mail, Notes.
    openModuleManager();
    ASSERT_TRUE(input.dragRow({1, 0}, {0, 0}));
    ASSERT_TRUE(input.tapRow({0, 0}));
    ASSERT_TRUE(input.dragRow({1, 1}, {0, 0}));

    home.fingerOn();
    // Lets 0.6 seconds of device time pass with the finger held before reading the overlay.
    device().runFor(0.6);
    // Switches to the home screen's process, so sharedWindow is that process's window.
    device::ProcessScope inHomeScreen(*springBoard);
    const QLEWindow::Row& row = QLEWindow::sharedWindow()->currentIndicators();
    ASSERT_FALSE(row.empty());
    const auto favorites = std::dynamic_pointer_cast<QLEFavoritesExtension>(row.front());
    ASSERT_TRUE(favorites);
    EXPECT_EQ(favorites->appIds(), (std::vector<std::string>{"com.example.mail"}));
}

}  // namespace
}  // namespace quillet
