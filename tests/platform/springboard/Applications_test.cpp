/*
 * Checks the icons and installed-application records SpringBoard keeps, reaching them through
 * runtime messages the way the system does. The fixture's constructor installs Mail and Notes
 * before each test. iconOf goes from the controller to the application, then to a newly allocated
 * icon, and returns the generated image or null. Later tests reinstall apps under existing
 * identifiers to see which parts of an icon follow the identifier and which follow the name.
 * Others terminate and relaunch SpringBoard to see which state survives the restart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/springboard/InstalledApplication.h"
#include "platform/uikit/Image.h"
#include "tests/platform/springboard/SpringBoardFixture.h"

namespace springboard {
namespace {

class ApplicationsTest : public SpringBoardFixture {
  protected:
    // Both apps are installed before any test body runs, so each test starts with exactly these
    // two; tests that install more add to this set.
    ApplicationsTest() {
        input.installApp("com.example.mail", "Mail");
        input.installApp("com.example.notes", "Notes");
    }

    // The icon as the system asks for it: the app from the controller, an
    // icon made with it, its image.
    static std::shared_ptr<const uikit::Image> iconOf(const std::string& bundleIdentifier) {
        const auto controller = runtime::msgSendToClass<runtime::Id>(
            runtime::classNamed("SBApplicationController"), "sharedInstance");
        // An identifier that is not installed must make this chain end in a null image, which the
        // first test requires.
        const auto application = runtime::msgSend<runtime::Id>(
            controller, "applicationWithBundleIdentifier:", bundleIdentifier);
        // A fresh icon object is allocated on every call, so comparing two calls' images checks
        // what the system returns for the same app, not a reused icon.
        const auto icon = runtime::msgSend<runtime::Id>(
            runtime::classNamed("SBApplicationIcon")->alloc(), "initWithApplication:", application);
        return runtime::msgSend<std::shared_ptr<const uikit::Image>>(icon, "generateIconImage:", 1);
    }
};

TEST_F(ApplicationsTest, AnInstalledAppHasAnIconOfItsOwnAndAnUnknownOneNone) {
    const auto mail = iconOf("com.example.mail");
    const auto notes = iconOf("com.example.notes");
    // ASSERT stops the test here because every following line dereferences both images.
    ASSERT_TRUE(mail && notes);
    // Only the fourth component of the corner is checked against 255; the other components are
    // compared between apps on the next line.
    EXPECT_EQ(mail->pixelAt(0, 0)[3], 255);
    // Different identifiers must give different corner pixels, so the background depends on the
    // app.
    EXPECT_NE(mail->pixelAt(0, 0), notes->pixelAt(0, 0));
    // A second lookup of the same app must draw the same pixel at (30, 30), so generation is
    // repeatable for one app.
    EXPECT_EQ(iconOf("com.example.mail")->pixelAt(30, 30), mail->pixelAt(30, 30));
    // An identifier never installed yields an empty pointer, which converts to false.
    EXPECT_FALSE(iconOf("com.example.missing"));
}

// The pixels of an icon that differ from its corner, its background.
int letterPixels(const uikit::Image& icon) {
    // Counts every pixel unlike the one at (0, 0), so a plain square gives 0 and the count rises
    // with how much glyph is drawn; the corner is taken as background without checking it.
    int count = 0;
    for (int y = 0; y < icon.pixelHeight(); ++y) {
        for (int x = 0; x < icon.pixelWidth(); ++x)
            count += icon.pixelAt(x, y) != icon.pixelAt(0, 0);
    }
    return count;
}

TEST_F(ApplicationsTest, AnIconCarriesTheFirstLetterOfItsNameOnItsIdentifiersColour) {
    const auto mail = iconOf("com.example.mail");
    // The threshold of 200 only separates a drawn glyph from a plain square; the exact count is
    // not pinned.
    EXPECT_GT(letterPixels(*mail), 200);
    // The middle of an M is inked, the middle of an O is not.
    EXPECT_NE(mail->pixelAt(30, 30), mail->pixelAt(0, 0));
    // Outlook starts with O, whose centre stays background, so (30, 30) equals the corner while
    // the glyph still covers more than 200 pixels.
    input.installApp("com.example.outlook", "Outlook");
    const auto outlook = iconOf("com.example.outlook");
    EXPECT_GT(letterPixels(*outlook), 200);
    EXPECT_EQ(outlook->pixelAt(30, 30), outlook->pixelAt(0, 0));
    // A name that begins with a digit must still draw a glyph.
    input.installApp("com.example.music", "6 Music");
    EXPECT_GT(letterPixels(*iconOf("com.example.music")), 200);
    // Reinstalling under the mail identifier with a new name keeps the corner, which follows the
    // identifier, but changes the pixels, which follow the first letter.
    input.installApp("com.example.mail", "Nail");
    const auto nail = iconOf("com.example.mail");
    EXPECT_EQ(nail->pixelAt(0, 0), mail->pixelAt(0, 0));
    EXPECT_NE(nail->pixels(), mail->pixels());
    // A leading space and a lower-case m must give exactly Mail's pixels, so the test requires
    // leading whitespace to be skipped and case to be ignored when the letter is chosen.
    input.installApp("com.example.mail", " mail");
    EXPECT_EQ(iconOf("com.example.mail")->pixels(), mail->pixels());
    // A name that starts with no letter of the set leaves the square plain.
    input.installApp("com.example.mail", "\xC3\x9C" "ber");
    // Zero differing pixels means the whole square has the corner colour.
    EXPECT_EQ(letterPixels(*iconOf("com.example.mail")), 0);
}

TEST_F(ApplicationsTest, ARestartedHomeScreenKeepsAppsLayoutsAndLockWithHomeInFront) {
    // Mail then Notes are launched, so Notes heads the layouts, and the device is locked before
    // the restart.
    input.launch("com.example.mail");
    input.launch("com.example.notes");
    input.lock();
    const auto mailIcon = iconOf("com.example.mail");

    // Terminating the process and launching a new one under the same bundle identifier is the
    // restart; the new scope makes the runtime calls below resolve in the restarted SpringBoard.
    device.terminate(springBoard);
    device::ProcessScope inRestarted(device.launch("SpringBoard", "com.apple.springboard"));
    // Layouts come back in the order they had before the restart, most recent first.
    EXPECT_EQ(input.appLayoutIdentifiers(),
              (std::vector<std::string>{"com.example.notes", "com.example.mail"}));
    EXPECT_EQ(layoutIdentifiers(), input.appLayoutIdentifiers());
    EXPECT_TRUE(input.isLocked());
    // Notes was in front before the restart, yet afterwards the home screen is in front.
    EXPECT_FALSE(input.frontmostBundleIdentifier());
    // The new icon must share pixels with the image taken before the restart, which is a stronger
    // requirement than equal pixels.
    EXPECT_TRUE(iconOf("com.example.mail")->sharesPixelsWith(*mailIcon));
    // Only the constructor's two apps remain; the restart adds no duplicates.
    EXPECT_EQ(HomeScreenState::current().installedApplications().size(), 2u);
}

TEST_F(ApplicationsTest, AppsInstalledWithNoHomeScreenRunningAreThereWhenOneStarts) {
    // With SpringBoard terminated, the installs below happen while no home screen runs.
    device.terminate(springBoard);
    input.installApp("com.example.maps", "Maps");
    // Passing false as the third argument and a new name for mail must both be seen by the next
    // SpringBoard: the display name becomes Post and the app is not visible.
    input.installApp("com.example.mail", "Post", false);
    device::ProcessScope inStarted(device.launch("SpringBoard", "com.apple.springboard"));
    const HomeScreenState& state = HomeScreenState::current();
    // Three, because maps joins the constructor's two and mail is replaced rather than added.
    ASSERT_EQ(state.installedApplications().size(), 3u);
    EXPECT_EQ(state.installedApplication("com.example.maps")->displayName(), "Maps");
    EXPECT_TRUE(iconOf("com.example.maps"));
    EXPECT_EQ(state.installedApplication("com.example.mail")->displayName(), "Post");
    EXPECT_FALSE(state.installedApplication("com.example.mail")->isVisible());
}

}  // namespace
}  // namespace springboard
