/*
 * Tests how QLEWindow reads its settings property list from the simulated device's file system and
 * how settings changes and back requests travel as notifications. The fixture helpers map the
 * device-side settings path to the host file backing it, so tests can plant raw bytes that
 * getSettings then parses. The tests expect these outcomes: a missing, unparsable or
 * non-dictionary file reads as an empty Settings, each call rereads the file, and values convert
 * leniently. The final tests check that a window keeps the settings it started with until
 * setSettings is given a fresh read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <plist/plist.h>

#include "overlay/Notifications.h"
#include "overlay/QLEWindow.h"
#include "platform/notify/DarwinNotifyCenter.h"
#include "platform/notify/DistributedNotificationCenter.h"
#include "platform/uikit/Label.h"
#include "tests/overlay/OverlayFixture.h"

namespace quillet {
namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

class SettingsFileTest : public OverlayFixture {
  protected:
    // Maps the device path of the settings file to the host file that backs the simulated device,
    // so the test writes exactly where the code under test reads.
    std::filesystem::path hostSettingsPath() {
        return device().fileSystem().hostPath(QLEWindow::settingsPath());
    }

    void writeBytes(const std::string& bytes) {
        // Writes the bytes unchanged in binary mode so malformed content reaches the parser as
        // given. The temporary stream closes at the end of the statement, which flushes the file
        // before the next read.
        std::ofstream(hostSettingsPath(), std::ios::binary) << bytes;
    }
};

TEST_F(SettingsFileTest, PathsFollowTheHomeFolderAndTheModuleFolder) {
    EXPECT_EQ(QLEWindow::settingsPath(),
              "/var/mobile/Library/Preferences/com.kestro.QuilletSettings.plist");
    EXPECT_EQ(moduleSettingsPath("Favorites"),
              "/var/mobile/Library/Preferences/com.kestro.Quillet/Favorites.plist");
}

TEST_F(SettingsFileTest, MissingUnreadableOrNonDictionaryFilesReadAsNothing) {
    // No file has been written yet, so this checks the missing-file case before the loop
    // overwrites the file.
    EXPECT_FALSE(QLEWindow::getSettings());
    for (const std::string& bytes :
         {std::string(), std::string("not a property list \x01\x02"),
          std::string("<?xml version=\"1.0\"?><plist><array><string>Back</string></array></plist>"),
          std::string("bplist00\xff\xff\xff")}) {
        // Each case replaces the same file. The third case is a well-formed property list whose
        // root is an array, so it must read as nothing just like the unparsable ones.
        writeBytes(bytes);
        EXPECT_FALSE(QLEWindow::getSettings()) << bytes;
    }
}

TEST_F(SettingsFileTest, ReadsXmlAndBinaryFilesAfreshOnEveryCall) {
    writeSettings(Dictionary{{"modules", Array{"Back", "Home"}}, {"tiltMultiplier", 1.0f}});
    QLEWindow::Settings first = QLEWindow::getSettings();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at("modules"), Value(Array{"Back", "Home"}));
    EXPECT_EQ(first->at("tiltMultiplier").floatValue(), 1.0f);

    // Builds the same kind of dictionary with libplist and stores it in binary form, so the reader
    // is checked on both XML and binary files.
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "feedbackOnPress", plist_new_bool(1));
    char* binary = nullptr;
    uint32_t length = 0;
    plist_to_bin(dictionary, &binary, &length);
    writeBytes(std::string(binary, length));
    // plist_to_bin returns a malloc'd buffer that the caller frees. plist_free releases the whole
    // dictionary tree.
    free(binary);
    plist_free(dictionary);

    QLEWindow::Settings second = QLEWindow::getSettings();
    ASSERT_TRUE(second);
    // A size of 1 shows that the second read replaced the first result completely: no "modules" or
    // "tiltMultiplier" keys carry over from the XML file.
    EXPECT_EQ(second->size(), 1u);
    EXPECT_TRUE(second->at("feedbackOnPress").boolValue());
}

// The readers convert whatever a writer stored; an array or a dictionary
// where a number or a boolean belongs reads as 0 / NO.
TEST_F(SettingsFileTest, ValuesReadLeniently) {
    writeSettings(Dictionary{
        {"presentationDelayText", "0.5"},
        {"presentationDelayBool", true},
        {"feedbackText", "YES"},
        {"feedbackNumber", 1},
        {"feedbackNo", "NO"},
        {"feedbackZero", 0},
        {"listAsNumber", Array{"1"}},
        {"dictionaryAsBool", Dictionary{{"a", true}}},
        {"garbageNumber", "abc"},
    });
    const QLEWindow::Settings settings = QLEWindow::getSettings();
    ASSERT_TRUE(settings);
    // The file has no "absent" key, so this falls back to a default Value, which checks how an
    // empty value reads as a boolean.
    const Value& absent = (*settings).count("absent") ? settings->at("absent") : Value();
    EXPECT_EQ(settings->at("presentationDelayText").floatValue(), 0.5f);
    EXPECT_EQ(settings->at("presentationDelayBool").floatValue(), 1.0f);
    EXPECT_TRUE(settings->at("feedbackText").boolValue());
    EXPECT_TRUE(settings->at("feedbackNumber").boolValue());
    EXPECT_FALSE(settings->at("feedbackNo").boolValue());
    EXPECT_FALSE(settings->at("feedbackZero").boolValue());
    EXPECT_FALSE(absent.boolValue());
    EXPECT_EQ(settings->at("listAsNumber").floatValue(), 0.0f);
    EXPECT_FALSE(settings->at("dictionaryAsBool").boolValue());
    EXPECT_EQ(settings->at("garbageNumber").floatValue(), 0.0f);
}

// The observers are added in SpringBoard first and Preferences second, and the expected order of
// the calls matches that order.
TEST_F(SettingsFileTest, SettingsChangedReachesEveryObservingProcess) {
    device::Process& preferences = simulator.launchSettingsApp();
    std::vector<std::string> heard;
    notify::DarwinNotifyCenter::addObserver(
        "com.kestro.Quillet/prefsChanged",
        [&](const std::string&) { heard.push_back("SpringBoard"); });
    {
        // Code inside the braces runs as the Preferences process for the lifetime of the scope, so
        // the second observer and the post belong to Preferences.
        device::ProcessScope inPreferences(preferences);
        notify::DarwinNotifyCenter::addObserver(
            "com.kestro.Quillet/prefsChanged",
            [&](const std::string&) { heard.push_back("Preferences"); });
        postSettingsChanged();
    }
    // Nothing is delivered until pending work runs, so heard is only checked after runDue.
    device().runDue();
    EXPECT_EQ(heard, (std::vector<std::string>{"SpringBoard", "Preferences"}));
}

TEST_F(SettingsFileTest, BackNotificationCarriesTheBundleIdentifierOnly) {
    device::Process& notes = device().launch("Notes", "com.example.notes");
    std::vector<notify::DistributedNotification> received;
    {
        device::ProcessScope inNotes(notes);
        notify::DistributedNotificationCenter::addObserver(
            "com.kestro.quillet.messagingcenter.pop", std::nullopt,
            [&](const notify::DistributedNotification& notification) {
                received.push_back(notification);
            });
    }
    // Posted after the Notes scope has ended, so the notification crosses from the default process
    // to the observer registered in Notes.
    postBackNotification("com.example.notes");
    device().runDue();
    ASSERT_EQ(received.size(), 1u);
    // The notification carries no object; the bundle identifier travels only in userInfo.
    EXPECT_FALSE(received[0].object);
    EXPECT_EQ(received[0].userInfo, (Dictionary{{"bundleId", "com.example.notes"}}));
}

}  // namespace
}  // namespace quillet

namespace quillet {
namespace {

TEST_F(SettingsFileTest, WithoutAFileTheRowIsEmptyButTheLabelShowsAndTheHoldTimerRuns) {
    std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow();
    window->presentDelayed();
    EXPECT_TRUE(window->currentIndicators().empty());
    // The helper label is fully opaque even though no settings file exists and the row has no
    // indicators.
    EXPECT_EQ(window->helperLabel()->alpha(), 1.0);
    // Half a second lets the hold timer fire, after which the window reports that it is showing.
    device().runFor(0.5);
    EXPECT_TRUE(window->isShowing());
}

TEST_F(SettingsFileTest, AChangedFileReachesTheWindowOnlyThroughANewRead) {
    writeSettings(Dictionary{{"tiltMultiplier", 1.0f}});
    std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow();
    // The file is rewritten after the window was created. The next expectation shows that the
    // window still holds the value it read at creation.
    writeSettings(Dictionary{{"tiltMultiplier", 2.0f}});
    EXPECT_EQ(window->settings()->at("tiltMultiplier").floatValue(), 1.0f);
    // Only handing the window a fresh read from getSettings makes the new value visible.
    window->setSettings(QLEWindow::getSettings());
    EXPECT_EQ(window->settings()->at("tiltMultiplier").floatValue(), 2.0f);
}

}  // namespace
}  // namespace quillet
