/*
 * Drives a Settings app process end to end through SettingsAppInput. The fixture writes into the
 * device's file system a preference loader entry, a damaged entry file, and a bundle whose
 * Info.plist, executable and Example.plist describe one page. It then launches the app with a
 * launch observer that registers classes, starts the application and finishes launching with a
 * loader holding one image. Loading that image defines ExamplePage and its selectors, so the page
 * class exists only once the bundle loads. Tests open the entry, read the rendered screen, set
 * values and press buttons. They also check how PSListController splits specifiers into table
 * sections.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/foundation/PropertyList.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/settingsapp/Classes.h"
#include "platform/settingsapp/PSListController.h"
#include "platform/settingsapp/PSSpecifier.h"
#include "platform/settingsapp/PSTableCell.h"
#include "platform/settingsapp/SettingsApp.h"
#include "platform/settingsapp/SettingsAppInput.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Classes.h"
#include "platform/uikit/NavigationController.h"
#include "tests/support/TemporaryFolder.h"

namespace settingsapp {
namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

// A bundle's root page that keeps its rows' values in memory.
class ExamplePage : public PSListController {
  public:
    // Rows load from the bundle's Example plist on first call and are cached in _specifiers.
    // self() is passed so the selectors the rows name resolve on this page.
    Specifiers specifiers() override {
        if (!_specifiers)
            _specifiers = loadSpecifiersFromPlistName("Example", self());
        return *_specifiers;
    }
    // Values are keyed by each row's key property; stored holds only what write has put there.
    Value read(const std::shared_ptr<PSSpecifier>& row) { return stored[row->textProperty("key")]; }
    void write(Value value, const std::shared_ptr<PSSpecifier>& row) {
        stored[row->textProperty("key")] = std::move(value);
    }
    // Only the Press row reaches here; the row naming missing: finds no method, so presses counts
    // one press.
    void press(const runtime::Id&) { ++presses; }
    // Named by the list row's valuesDataSource; its values pair by position with validTitles, so
    // fast shows as Fast and any other value is refused.
    Array choices() { return {"slow", "fast"}; }

    Dictionary stored;
    int presses = 0;
};

// A page whose rows are given, so its table can be asked directly.
class GivenRowsPage : public PSListController {
  public:
    // The rows are set up front, so specifiers() never loads a plist and the dereference always
    // has a value.
    explicit GivenRowsPage(Specifiers rows) { _specifiers = std::move(rows); }
    Specifiers specifiers() override { return *_specifiers; }
};

class SettingsAppTest : public ::testing::Test {
  protected:
    static constexpr const char* kBundle = "/Library/PreferenceBundles/Example.bundle";

    // folder is declared before device, so its path exists when device is built; input wraps that
    // same device.
    SettingsAppTest() : device(device::DeviceOptions{folder.path()}), input(device) {
        write("/Library/PreferenceLoader/Preferences/Example.plist",
              Dictionary{{"entry", Dictionary{{"bundle", "Example"},
                                              {"cell", "PSLinkCell"},
                                              {"detail", "ExamplePage"},
                                              {"label", "Example"}}}});
        // This file is not a property list; the root screen shows only the Example entry, so it is
        // skipped.
        std::ofstream(
            device.fileSystem().hostPath("/Library/PreferenceLoader/Preferences/Damaged.plist"))
            << "damaged";
        // CFBundleExecutable names the file written next, whose path matches the image's path
        // below.
        write(std::string(kBundle) + "/Info.plist", Dictionary{{"CFBundleExecutable", "Example"}});
        std::ofstream(device.fileSystem().hostPath(std::string(kBundle) + "/Example")) << "image";
        // note is not read by any row logic; the specifier still keeps it, as
        // RowsReachTheirPageBySelectorText checks.
        const Dictionary switchRow{{"cell", "PSSwitchCell"}, {"label", "Fast Mode"},
                                   {"key", "fast"},          {"default", true},
                                   {"get", "read:"},         {"set", "write:forSpecifier:"},
                                   {"note", "kept"}};
        const Dictionary listRow{{"cell", "PSLinkListCell"},
                                 {"label", "Speed"},
                                 {"key", "speed"},
                                 {"get", "read:"},
                                 {"set", "write:forSpecifier:"},
                                 {"valuesDataSource", "choices"},
                                 {"validTitles", Array{"Slow", "Fast"}}};
        // The last item is a plain string, not a dictionary, and it produces no row on screen.
        write(std::string(kBundle) + "/Example.plist",
              Dictionary{
                  {"title", "Example Settings"},
                  {"items",
                   Array{Dictionary{{"cell", "PSGroupCell"}, {"label", "Main"}}, switchRow, listRow,
                         Dictionary{
                             {"cell", "PSButtonCell"}, {"label", "Press"}, {"action", "press:"}},
                         Dictionary{
                             {"cell", "PSButtonCell"}, {"label", "Broken"}, {"action", "missing:"}},
                         "not an item"}}});
        // The load callback defines ExamplePage and counts the loads in imageLoads.
        const substrate::Image image{"Example", std::string(kBundle) + "/Example",
                                     [this] { defineExamplePage(); }, nullptr};
        // The image is captured by copy because the observer runs at launch, after this
        // constructor's locals are gone. Classes are registered before the application launches
        // and finishes launching, so the loader can define a subclass of PSListController.
        device.addLaunchObserver([image](device::Process&) {
            uikit::registerClasses(runtime::ClassTable::current());
            registerClasses(runtime::ClassTable::current());
            uikit::Application::launch();
            SettingsApp::finishLaunching(substrate::Loader({image}));
        });
        // The app is launched last, after the files and the observer exist, so the observer fires
        // for this process.
        settingsApp = &device.launch(SettingsAppInput::kProcessName, "com.apple.Preferences");
    }

    // Parent folders are created first because the plist writer needs the folder. A failed ASSERT
    // only leaves this helper, not the test.
    void write(const std::string& path, const Dictionary& content) {
        device.fileSystem().createDirectories(std::filesystem::path(path).parent_path().string());
        ASSERT_TRUE(foundation::writePropertyListFile(Value(content),
                                                      device.fileSystem().hostPath(path), true));
    }

    void defineExamplePage() {
        ++imageLoads;
        using runtime::implementationOf;
        runtime::Class& page = runtime::ClassTable::current().define(
            "ExamplePage", "PSListController", runtime::factoryOf<ExamplePage>());
        page.setMethod("read:", implementationOf(&ExamplePage::read));
        page.setMethod("write:forSpecifier:", implementationOf(&ExamplePage::write));
        page.setMethod("press:", implementationOf(&ExamplePage::press));
        page.setMethod("choices", implementationOf(&ExamplePage::choices));
    }

    // Navigation state belongs to the app process, so its scope is entered for the lookup. The
    // result is null when the top controller is not an ExamplePage.
    std::shared_ptr<ExamplePage> page() {
        device::ProcessScope scope(*settingsApp);
        return std::dynamic_pointer_cast<ExamplePage>(
            SettingsApp::navigationController()->topViewController());
    }

    TemporaryFolder folder;
    device::Device device;
    SettingsAppInput input;
    device::Process* settingsApp = nullptr;
    int imageLoads = 0;
};

TEST_F(SettingsAppTest, AnEntryOpensThePageItsBundleDefines) {
    const SettingsScreen list = input.screen();
    EXPECT_EQ(list.title, "Settings");
    ASSERT_EQ(list.sections.size(), 1u);
    ASSERT_EQ(list.sections[0].rows.size(), 1u);
    EXPECT_EQ(list.sections[0].rows[0].text, "Example");
    // An unknown entry label opens nothing and reports false.
    EXPECT_FALSE(input.openEntry("Missing"));

    ASSERT_TRUE(input.openEntry("Example"));
    ASSERT_TRUE(page());
    EXPECT_EQ(page()->title(), "Example Settings");
    EXPECT_EQ(page()->bundlePath(), kBundle);
    // Opening the entry a second time reuses the loaded image, so imageLoads stays at 1.
    ASSERT_TRUE(input.openEntry("Example"));
    EXPECT_EQ(imageLoads, 1);
}

TEST_F(SettingsAppTest, RowsReachTheirPageBySelectorText) {
    ASSERT_TRUE(input.openEntry("Example"));
    // The first row whose key property equals fast.
    const std::shared_ptr<PSSpecifier> fast = page()->specifierForProperty("key", "fast");
    ASSERT_TRUE(fast);
    EXPECT_EQ(fast->propertyForKey("note"), Value("kept"));

    const SettingsScreen shown = input.screen();
    ASSERT_EQ(shown.sections.size(), 1u);
    EXPECT_EQ(shown.sections[0].header, "Main");
    std::vector<std::string> texts;
    for (const SettingsScreen::Row& row : shown.sections[0].rows)
        texts.push_back(row.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Fast Mode", "Speed", "Press", "Broken"}));
    // Nothing is stored yet, so the switch shows its default true as on.
    EXPECT_EQ(shown.sections[0].rows[0].value, "on") << "without a value the default shows";

    // The text 0 is stored as false for the switch. warp is not in choices, so it is refused and
    // speed keeps fast.
    EXPECT_TRUE(input.setValue("fast", Value("0")));
    EXPECT_TRUE(input.setValue("speed", Value("fast")));
    EXPECT_FALSE(input.setValue("speed", Value("warp")));
    EXPECT_EQ(page()->stored, (Dictionary{{"fast", false}, {"speed", "fast"}}));
    EXPECT_EQ(input.value("speed"), Value("fast"));
    EXPECT_EQ(input.screen().sections[0].rows[1].value, "Fast");

    EXPECT_TRUE(input.pressButton("Press"));
    // pressButton reports true for the row whose selector the page lacks, but presses stays at 1.
    EXPECT_TRUE(input.pressButton("Broken"));
    EXPECT_EQ(page()->presses, 1);
}

// The scope makes the app process current while specifiers, the page and the table are built.
TEST_F(SettingsAppTest, ATableSectionStartsAtEachGroup) {
    device::ProcessScope scope(*settingsApp);
    const auto row = [](const char* label) {
        return PSSpecifier::make(
            Dictionary{{"cell", "PSButtonCell"}, {"label", label}, {"kind", "row"}}, nullptr);
    };
    const auto group = [](const char* label) {
        return PSSpecifier::make(Dictionary{{"cell", "PSGroupCell"}, {"label", label}}, nullptr);
    };
    const std::shared_ptr<PSSpecifier> a = row("A"), b = row("B"), c = row("C"), d = row("D");
    // The rows before the first group make a section without a header; a
    // group without rows is still a section.
    const auto page = std::make_shared<GivenRowsPage>(
        PSListController::Specifiers{a, group("First"), b, c, group("Empty"), group("Last"), d});
    uikit::TableView table;

    ASSERT_EQ(page->numberOfSections(table), 4);
    const std::vector<std::optional<std::string>> headers{std::nullopt, "First", "Empty", "Last"};
    const std::vector<int> rowCounts{1, 2, 0, 1};
    for (int section = 0; section < 4; ++section) {
        EXPECT_EQ(page->titleForHeaderInSection(table, section), headers[section]) << section;
        EXPECT_EQ(page->numberOfRowsInSection(table, section), rowCounts[section]) << section;
    }
    // A section index past the last answers zero rows rather than failing.
    EXPECT_EQ(page->numberOfRowsInSection(table, 4), 0);

    const std::vector<std::pair<std::shared_ptr<PSSpecifier>, uikit::IndexPath>> placed{
        {a, {0, 0}}, {b, {1, 0}}, {c, {1, 1}}, {d, {3, 0}}};
    for (const auto& [specifier, indexPath] : placed) {
        const std::optional<uikit::IndexPath> found = page->indexPathForSpecifier(*specifier);
        ASSERT_TRUE(found) << specifier->name();
        EXPECT_EQ(found->section, indexPath.section) << specifier->name();
        EXPECT_EQ(found->row, indexPath.row) << specifier->name();
        // The cell found through a specifier and the one found by index path must be the same
        // object.
        const std::shared_ptr<uikit::TableViewCell> cell = page->cellForSpecifier(specifier);
        EXPECT_EQ(page->cellForRowAtIndexPath(table, indexPath), cell) << specifier->name();
    }
    // A specifier not in the page has no index path.
    EXPECT_FALSE(page->indexPathForSpecifier(*row("Elsewhere")));
    EXPECT_EQ(page->specifierForProperty("label", "C"), c);
    // a and b both have kind row; the search returns the earlier one.
    EXPECT_EQ(page->specifierForProperty("kind", "row"), a) << "the first of several";
    EXPECT_FALSE(page->specifierForProperty("label", "First")) << "a group is not a row";
    // Section 2 is empty, section 1 has only rows 0 and 1, and negative indices are out of range,
    // so each answers no cell.
    for (const uikit::IndexPath outside : {uikit::IndexPath{2, 0}, uikit::IndexPath{1, 2},
                                           uikit::IndexPath{-1, 0}, uikit::IndexPath{0, -1}})
        EXPECT_FALSE(page->cellForRowAtIndexPath(table, outside));

    // When a group comes first there is no headerless leading section, so Top is section 0 with no
    // rows.
    const auto opensWithEmptyGroup = std::make_shared<GivenRowsPage>(
        PSListController::Specifiers{group("Top"), group("Next"), a});
    EXPECT_EQ(opensWithEmptyGroup->numberOfSections(table), 2);
    EXPECT_EQ(opensWithEmptyGroup->numberOfRowsInSection(table, 0), 0);
    EXPECT_EQ(opensWithEmptyGroup->numberOfRowsInSection(table, 1), 1);
}

}  // namespace
}  // namespace settingsapp
