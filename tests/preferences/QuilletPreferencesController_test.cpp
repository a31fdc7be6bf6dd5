/*
 * Tests the root preferences page. It reads and writes a row's value in the property-list file
 * named by the row's defaults, and the tests check what it logs and notifies, the gesture action
 * list, the values of the reserved example keys, and the buttons that show help, the request
 * sheet, links and the module manager. read and write call the page's getter and setter for a row
 * built by the fixture. bytesOf returns a file's raw bytes, to show that a write left the file as
 * it was. lastCall gives the arguments of the Settings app's last call of a selector.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/device/CallRecord.h"
#include "platform/settingsapp/SettingsApp.h"
#include "platform/uikit/NavigationController.h"
#include "tests/preferences/PreferencesFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

using Lines = std::vector<std::string>;

// The arguments of the Settings app's last call of `selector`.
std::optional<device::CallRecord::Arguments> lastCall(std::string_view selector) {
    return device::CallRecord::current().last(selector);
}

class QuilletPreferencesControllerTest : public PreferencesFixture {
  protected:
    Value read(const std::shared_ptr<settingsapp::PSSpecifier>& specifier) {
        return page()->getValueForSpecifier(specifier);
    }
    void write(Value value, const std::shared_ptr<settingsapp::PSSpecifier>& specifier) {
        page()->setValue(std::move(value), specifier);
    }
    std::string bytesOf(std::string_view path) {
        std::ifstream file(device().fileSystem().hostPath(path), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
};

TEST_F(QuilletPreferencesControllerTest, GestureActionsAreSortedWithDoNothingLast) {
    // Sorted by name, except that Do Nothing is moved to the end.
    const Array expected{"Back", "Home", "Lock", "Switcher", "Toggle Touch Mode", "Do Nothing"};
    EXPECT_EQ(page()->gesturesDataSource(), expected);
    // Both gesture rows use the same list for values and titles.
    for (const char* key : {"tapSensorAction", "doubleTapSensorAction"}) {
        const auto list = page()->specifierForProperty("key", key);
        ASSERT_TRUE(list) << key;
        EXPECT_EQ(list->values(), expected) << key;
        EXPECT_EQ(list->titles(), expected) << key;
    }
}

TEST_F(QuilletPreferencesControllerTest, DefaultsNameAFileByAbsolutePathOrInThePreferencesFolder) {
    struct Case {
        const char* defaults;
        const char* path;
    };
    // An absolute defaults path gets .plist appended; a plain name resolves inside the preferences
    // folder.
    for (const Case& test :
         {Case{"/var/tmp/custom", "/var/tmp/custom.plist"},
          Case{"com.example.other", "/var/mobile/Library/Preferences/com.example.other.plist"}}) {
        SCOPED_TRACE(test.defaults);
        // The folder must exist for the absolute-path case to be written.
        device().fileSystem().createDirectories("/var/tmp");
        const std::string path = test.path;
        const auto stored = row({{"key", "colour"}, {"defaults", test.defaults}});
        // A missing key reads as an empty value and logs a not-found line.
        EXPECT_EQ(read(stored), Value());
        write(Value("red"), stored);
        EXPECT_EQ(read(stored), Value("red"));
        EXPECT_EQ(readFile(path), (Dictionary{{"colour", "red"}}));
        // In order: the miss on the first read, the save, then the second read.
        EXPECT_EQ(takeLog(),
                  (Lines{"key 'colour' not found in plist '" + path + "'",
                         "saved key 'colour' with value 'red' to plist '" + path + "'",
                         "read key 'colour' with value 'red' from plist '" + path + "'"}));
    }
}

TEST_F(QuilletPreferencesControllerTest, StoredValuesReadBackAsTheirText) {
    writeFile(kSettingsFile, {{"yes", true},
                              {"no", false},
                              {"text", "Toggle Touch Mode"},
                              {"half", 0.5f},
                              {"count", 3}});
    struct Case {
        const char* key;
        const char* text;
    };
    // Reads return text: true gives "1", false gives "0", 0.5 gives "0.5" and 3 gives "3".
    for (const Case& test : {Case{"yes", "1"}, Case{"no", "0"}, Case{"text", "Toggle Touch Mode"},
                             Case{"half", "0.5"}, Case{"count", "3"}}) {
        EXPECT_EQ(read(row({{"key", test.key}, {"defaults", "com.kestro.QuilletSettings"}})),
                  Value(test.text))
            << test.key;
    }
}

TEST_F(QuilletPreferencesControllerTest, ReservedKeysAnswerTheirFixedValues) {
    const auto stored = [this](const char* key) {
        return row({{"key", key}, {"defaults", "com.kestro.QuilletSettings"}});
    };
    writeFile(kSettingsFile, {{"TemplateVersionExample", "2.0"}});
    ageFile(kSettingsFile);
    // Reads give the fixed "1.0" whatever the file holds. Writes still store the value and replace
    // the file.
    EXPECT_EQ(read(stored("TemplateVersionExample")), Value("1.0"));
    write(Value("3.0"), stored("TemplateVersionExample"));
    EXPECT_EQ((*readFile(kSettingsFile))["TemplateVersionExample"], Value("3.0"));
    EXPECT_TRUE(replacedSinceAged(kSettingsFile));
    EXPECT_EQ(read(stored("TemplateVersionExample")), Value("1.0"));

    // TextExample falls back to a fixed text when it is absent, even for a row without defaults,
    // and reads the stored text once written.
    EXPECT_EQ(read(stored("TextExample")), Value("Go Red Sox!"));
    EXPECT_EQ(read(row({{"key", "TextExample"}})), Value("Go Red Sox!"));
    write(Value("Go Quillet!"), stored("TextExample"));
    EXPECT_EQ(read(stored("TextExample")), Value("Go Quillet!"));
    takeNotifications();
    takeLog();

    const std::string before = bytesOf(kSettingsFile);
    EXPECT_EQ(read(stored("NameOfAnExampleSetting")), Value("ValueOfAnExampleSetting"));
    // This key ignores writes: the file's bytes stay the same, and nothing is notified or logged.
    write(Value("changed"), stored("NameOfAnExampleSetting"));
    EXPECT_EQ(bytesOf(kSettingsFile), before);
    EXPECT_TRUE(takeNotifications().empty());
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(QuilletPreferencesControllerTest, AWriteToAMissingFileCreatesItWithThatKeyAndThenNotifies) {
    // 0.75 is exact in both float and double, so the stored value equals the expected one.
    write(Value(0.75f),
          row({{"key", "tiltMultiplier"}, {"defaults", "com.kestro.QuilletSettings"}}));
    // Files keep reals in double precision.
    const Dictionary expected{{"tiltMultiplier", 0.75}};
    EXPECT_EQ(readFile(kSettingsFile), expected);
    // Delivered once, with the file already written.
    EXPECT_EQ(takeNotifications(), (std::vector<std::optional<Dictionary>>{expected}));
}

TEST_F(QuilletPreferencesControllerTest, AnUnreadableFileReadsEmptyAndIsLeftAsItIsByAWrite) {
    const std::string path = kSettingsFile;
    std::ofstream(device().fileSystem().hostPath(path), std::ios::binary) << "not a list";
    const auto stored = row({{"key", "invertTilt"}, {"defaults", "com.kestro.QuilletSettings"}});
    // An unreadable file reads as empty. A write leaves its bytes as they are but still notifies,
    // and it logs true as '1'.
    EXPECT_EQ(read(stored), Value());
    write(Value(true), stored);
    EXPECT_EQ(bytesOf(path), "not a list");
    EXPECT_EQ(takeNotifications().size(), 1u);
    EXPECT_EQ(takeLog(), (Lines{"key 'invertTilt' not found in plist '" + path + "'",
                                "saved key 'invertTilt' with value '1' to plist '" + path + "'"}));
}

TEST_F(QuilletPreferencesControllerTest, ARowWithoutFileOrKeyStoresAndReportsNothing) {
    for (const auto& stored :
         {row({{"key", "invertTilt"}}), row({{"defaults", "com.kestro.QuilletSettings"}})}) {
        // A row missing either defaults or key stores nothing, so a later read stays empty.
        write(Value(true), stored);
        EXPECT_EQ(read(row({{"key", "invertTilt"}})), Value());
    }
    EXPECT_FALSE(readFile(kSettingsFile));
    EXPECT_TRUE(takeNotifications().empty());
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(QuilletPreferencesControllerTest, TheListIsReadOnceAndKept) {
    const auto first = page()->specifiers();
    ASSERT_FALSE(first.empty());
    // Removing the bundle's list after the first load does not change what specifiers returns.
    std::filesystem::remove(device().fileSystem().hostPath(
        "/Library/PreferenceBundles/QuilletPreferences.bundle/QuilletPreferences.plist"));
    EXPECT_EQ(page()->specifiers(), first);
}

TEST_F(QuilletPreferencesControllerTest, HelpButtonPresentsTheHelpAlert) {
    EXPECT_EQ(input.screen().rightBarButton, "Help");
    ASSERT_TRUE(input.pressRightBarButton());
    const auto alert = input.screen().alert;
    ASSERT_TRUE(alert);
    // The single recorded argument true shows that the alert was presented animated.
    EXPECT_EQ(lastCall("presentViewController:animated:completion:"),
              device::CallRecord::Arguments{true});
    EXPECT_EQ(alert->title, "Help!");
    EXPECT_FALSE(alert->isActionSheet);
    EXPECT_EQ(alert->actions, Lines{"Ok"});
    EXPECT_EQ(alert->message,
              "Rest your finger on the TouchID sensor. When the modules pop up, you can tilt left "
              "and right. Click the home button to select.\n\nYou can also swipe up from the "
              "TouchID sensor. Drag left and right to select. Force touch to click.\n\niPhone X "
              "(and up) users, swipe up on the home indicator, drag and force touch.");
    // Tapping the only action dismisses the alert.
    EXPECT_TRUE(input.tapAlertAction("Ok"));
    EXPECT_FALSE(input.screen().alert);
}

TEST_F(QuilletPreferencesControllerTest, RequestSheetAndLinksOpenTheMakersAddresses) {
    ASSERT_TRUE(input.pressButton("Request a Module"));
    const auto sheet = input.screen().alert;
    ASSERT_TRUE(sheet);
    EXPECT_EQ(lastCall("presentViewController:animated:completion:"),
              device::CallRecord::Arguments{true});
    EXPECT_EQ(sheet->title, "Request a Module via");
    EXPECT_FALSE(sheet->message);
    EXPECT_TRUE(sheet->isActionSheet);
    EXPECT_EQ(sheet->actions, (Lines{"Twitter", "Email", "Cancel"}));
    EXPECT_TRUE(input.tapAlertAction("Twitter"));
    ASSERT_TRUE(input.pressButton("Request a Module"));
    EXPECT_TRUE(input.tapAlertAction("Email"));
    ASSERT_TRUE(input.pressButton("Request a Module"));
    EXPECT_TRUE(input.tapAlertAction("Cancel"));
    for (const char* link : {"Follow on Twitter", "Visit the Web Site", "Make a Donation"})
        EXPECT_TRUE(input.pressButton(link)) << link;
    // Each sheet action first dismisses the sheet; the first two then open their URL and Cancel
    // opens none. The three link buttons open URLs without a sheet. These entries are of the
    // effect kind, which takeLog skips.
    EXPECT_EQ(
        device().log().lines(device::LogKind::effect),
        (Lines{"dismissed \"Request a Module via\"",
               "opened URL twitter://post?message=@quillet_example%20I'd%20like%20to%20"
               "request%20a%20module:%20",
               "dismissed \"Request a Module via\"",
               "opened URL mailto:quillet@example.com?subject=%5BQuillet%5D%20Module%20Request",
               "dismissed \"Request a Module via\"",
               "opened URL https://twitter.com/quillet_example",
               "opened URL https://www.example.com/quillet",
               "opened URL https://www.example.org/quillet/donate"}));
}

TEST_F(QuilletPreferencesControllerTest, ManageModulesPushesTheModuleManager) {
    ASSERT_TRUE(input.pressButton("Manage Modules"));
    const auto top = settingsapp::SettingsApp::navigationController()->topViewController();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->className(), "ModuleManager");
    // The push is animated, as the recorded argument true shows.
    EXPECT_EQ(lastCall("pushViewController:animated:"), device::CallRecord::Arguments{true});
}

}  // namespace
}  // namespace quillet
