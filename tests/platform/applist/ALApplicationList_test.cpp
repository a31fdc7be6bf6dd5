/*
 * Tests ALApplicationList against a simulated device whose apps are installed through
 * SpringBoard's home screen. The fixture installs four apps, one of them "Hidden", and then keeps
 * the test body running inside the Preferences process. The tests cover the shared list instance
 * and filtering by predicate and visibility with a sorted identifier output. They also check icons
 * at a requested size and lookups of display names.
 */
#include "platform/applist/ALApplicationList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/runtime/ClassTable.h"
#include "platform/springboard/Classes.h"
#include "platform/springboard/HomeScreenInput.h"
#include "platform/uikit/Classes.h"
#include "platform/uikit/Image.h"
#include "tests/support/TemporaryFolder.h"

namespace applist {
namespace {

using Identifiers = std::vector<std::string>;

// Apps installed through the home screen; the test body runs in another
// process, as the Settings app asks.
class ALApplicationListTest : public ::testing::Test {
  protected:
    // folder is declared before device, so it is constructed first and its path is valid here. On
    // teardown, scope is destroyed first, then device, then folder.
    ALApplicationListTest() : device(device::DeviceOptions{folder.path()}) {
        // Every launched process gets the UIKit classes; only SpringBoard also gets the
        // SpringBoard classes.
        device.addLaunchObserver([](device::Process& process) {
            uikit::registerClasses(runtime::ClassTable::current());
            if (process.name() == "SpringBoard")
                springboard::registerClasses();
        });
        device.launch("SpringBoard", "com.apple.springboard");
        springboard::HomeScreenInput home(device);
        home.installApp("com.example.notes", "Notes");
        home.installApp("com.example.mail", "Mail");
        // The tests expect this app only when the visibility flag passed to the filter is false.
        home.installApp("com.example.hidden", "Hidden", false);
        home.installApp("com.example.atlas", "atlas");
        // The scope lives as long as the fixture, so each test body runs in Preferences.
        scope = std::make_unique<device::ProcessScope>(
            device.launch("Preferences", "com.apple.Preferences"));
    }

    TemporaryFolder folder;
    device::Device device;
    std::unique_ptr<device::ProcessScope> scope;
};

TEST_F(ALApplicationListTest, VisibleAppsByIdentifierWithTheirIdentifiersInTitleOrder) {
    const auto list = ALApplicationList::sharedApplicationList();
    EXPECT_EQ(list, ALApplicationList::sharedApplicationList());
    // Pre-filled so the expectation shows that the call replaces the vector's contents rather than
    // appending to them.
    Identifiers sorted{"left over"};
    const foundation::Dictionary visible =
        list->applicationsFilteredUsingPredicate(nullptr, true, &sorted);
    EXPECT_EQ(visible, (foundation::Dictionary{{"com.example.atlas", "atlas"},
                                               {"com.example.mail", "Mail"},
                                               {"com.example.notes", "Notes"}}));
    // In plain byte order "Mail" would sort before "atlas", yet the expected order puts atlas
    // first.
    EXPECT_EQ(sorted, (Identifiers{"com.example.atlas", "com.example.mail", "com.example.notes"}));

    list->applicationsFilteredUsingPredicate(nullptr, false, &sorted);
    EXPECT_EQ(sorted, (Identifiers{"com.example.atlas", "com.example.hidden", "com.example.mail",
                                   "com.example.notes"}));
    const auto onlyMail = [](std::string_view identifier) {
        return identifier == "com.example.mail";
    };
    // A null output pointer is accepted, and the predicate receives each app identifier.
    EXPECT_EQ(list->applicationsFilteredUsingPredicate(onlyMail, true, nullptr),
              (foundation::Dictionary{{"com.example.mail", "Mail"}}));
}

TEST_F(ALApplicationListTest, IconsAtTheAskedSizeAndDisplayNamesOfKnownAppsOnly) {
    const auto list = ALApplicationList::sharedApplicationList();
    // The hidden app still has an icon, returned at exactly the requested 29 by 29 points.
    const auto icon = list->iconOfSize(29, "com.example.hidden");
    ASSERT_TRUE(icon);
    EXPECT_DOUBLE_EQ(icon->size().width, 29);
    EXPECT_DOUBLE_EQ(icon->size().height, 29);
    EXPECT_EQ(list->iconOfSize(29, "com.example.gone"), nullptr);
    // An unknown app and a size of zero both yield no icon.
    EXPECT_EQ(list->iconOfSize(0, "com.example.mail"), nullptr);

    EXPECT_EQ(list->valueForKey("displayName", "com.example.mail"), foundation::Value("Mail"));
    EXPECT_TRUE(list->valueForKey("displayName", "com.example.gone").isNone());
    // Unknown apps and unsupported keys both yield an empty Value.
    EXPECT_TRUE(list->valueForKey("bundleVersion", "com.example.mail").isNone());
}

}  // namespace
}  // namespace applist
