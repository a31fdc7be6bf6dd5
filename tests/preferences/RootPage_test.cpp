/*
 * Checks the preferences root page against the settings the library reads and against what it
 * shows on screen. The first test walks each stored key and checks that its row reads and writes
 * through the same defaults domain and get/set selectors; three of those keys must also be sliders
 * whose minimum is below their maximum. The second test writes a settings file, reloads the table,
 * runs due work and reads the screen as pairs of row text and value. The third boots the home
 * screen process, sets rows through the input and checks that each typed value reached the shared
 * window's settings inside that process.
 */
#include <gtest/gtest.h>

#include <map>

#include "overlay/QLEWindow.h"
#include "tests/preferences/PreferencesFixture.h"

namespace quillet {
namespace {

using foundation::Value;

using RootPageTest = PreferencesFixture;

TEST_F(RootPageTest, EverySettingTheLibraryReadsHasAStoredRow) {
    for (const char* key :
         {"presentationDelay", "hideHelperLabel", "feedbackWhileScrolling", "feedbackOnPress",
          "feedbackOnRelease", "animationMultiplier", "tiltMultiplier", "invertTilt",
          "tapSensorAction", "doubleTapSensorAction", "iPhonexGestures"}) {
        SCOPED_TRACE(key);
        // specifierForProperty finds the row whose "key" property equals this key; an ASSERT
        // failure here ends the whole test, and SCOPED_TRACE names the key that had no row.
        const auto stored = page()->specifierForProperty("key", key);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->textProperty("defaults"), "com.kestro.QuilletSettings");
        EXPECT_EQ(stored->textProperty("get"), "getValueForSpecifier:");
        EXPECT_EQ(stored->textProperty("set"), "setValue:forSpecifier:");
    }
    // Only these three keys are sliders; an equal minimum and maximum fails the strict less-than
    // check.
    for (const char* key : {"presentationDelay", "animationMultiplier", "tiltMultiplier"}) {
        const auto slider = page()->specifierForProperty("key", key);
        EXPECT_EQ(slider->textProperty("cellClass"), "QLESliderCell") << key;
        EXPECT_LT(slider->propertyForKey("min").floatValue(),
                  slider->propertyForKey("max").floatValue())
            << key;
    }
}

TEST_F(RootPageTest, APageOfGroupsWithTheStoredValuesOnScreen) {
    writeFile(kSettingsFile,
              {{"tiltMultiplier", 1.5f}, {"invertTilt", true}, {"tapSensorAction", "Lock"}});
    // As the page does when it comes on screen again.
    page()->table()->reloadData();
    // Lets the device run its due work, so the screen read next shows the written file.
    device().runDue();
    const settingsapp::SettingsScreen screen = input.screen();
    EXPECT_EQ(screen.title, "Quillet");
    // Maps each row's text to its shown value; if two rows share a text, the later one wins.
    std::map<std::string, std::string> shown;
    for (const auto& section : screen.sections) {
        EXPECT_TRUE(section.header) << "every row sits in a titled group";
        for (const auto& row : section.rows)
            shown[row.text] = row.value;
    }
    // The slider's value is part of the row text with two decimals, so the written 1.5 shows as
    // "Tilt: 1.50".
    EXPECT_EQ(shown["Tilt: 1.50"], "1.5");
    EXPECT_EQ(shown["Invert Tilt"], "on");
    // Keys absent from the written file show their default values.
    EXPECT_EQ(shown["Hide Helper Label"], "off");
    EXPECT_EQ(shown["While Scrolling"], "on");
    EXPECT_EQ(shown["Tap"], "Lock");
    EXPECT_EQ(shown["Double Tap"], "");
    EXPECT_TRUE(shown.contains("Make a Donation"));
}

TEST_F(RootPageTest, AChangedRowReachesTheHomeScreenWindowThroughTheNotification) {
    device::Process& springBoard = simulator.bootSpringBoard();
    device().runDue();
    struct Case {
        const char* key;
        Value given;
        Value stored;
    };
    // Each case gives the text the row receives and the typed value it must be stored as: "2.5"
    // becomes the number 2.5 and "1" becomes true.
    for (const Case& test : {Case{"tiltMultiplier", Value("2.5"), Value(2.5)},
                             Case{"invertTilt", Value("1"), Value(true)},
                             Case{"tapSensorAction", Value("Lock"), Value("Lock")}}) {
        SCOPED_TRACE(test.key);
        ASSERT_TRUE(input.setValue(test.key, test.given));
        // The input reports the stored value as text, so the expectation goes through
        // description().
        EXPECT_EQ(input.value(test.key), Value(test.stored.description()));
        // Makes the home screen process current for the window lookup until the end of this
        // iteration.
        device::ProcessScope inHomeScreen(springBoard);
        const QLEWindow::Settings& settings = QLEWindow::sharedWindow()->settings();
        ASSERT_TRUE(settings);
        EXPECT_EQ(Value(*settings)[test.key], test.stored);
    }
}

}  // namespace
}  // namespace quillet
