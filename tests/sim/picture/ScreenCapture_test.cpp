/*
 * Checks what ScreenCapture reads from a running simulator into a ScreenPicture: the front app's
 * name, the titles of the shown screen and of each screen presented over it, the lock state with
 * its wall clock, and views drawn at rest. Each test starts with Mail launched from a booted home
 * screen. The tests drive the device through the input helpers and compare pictures taken before
 * and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "overlay/QLEWindow.h"
#include "platform/apps/AppInput.h"
#include "platform/device/Process.h"
#include "platform/springboard/HomeScreenInput.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TabBarController.h"
#include "platform/uikit/Window.h"
#include "sim/Simulator.h"
#include "sim/picture/ScreenCapture.h"

namespace sim {
namespace {

class ScreenCaptureTest : public ::testing::Test {
  protected:
    ScreenCaptureTest() {
        simulator.bootSpringBoard();
        home.installApp("com.example.mail", "Mail");
        home.launch("com.example.mail");
    }

    // Declared first because the members below are built from its device, and members are
    // constructed in declaration order.
    Simulator simulator;
    springboard::HomeScreenInput home{simulator.device()};
    apps::AppInput app{simulator.device()};
    ScreenCapture capture{simulator.device()};
};

// One view's centre and scale as the picture shows it, compared whole by the defaulted equality.
struct Placed {
    uikit::Point centre;
    uikit::Scale scale;

    bool operator==(const Placed&) const = default;
};

// Where the picture places each view of a disc's size in the home screen's
// windows: the overlay's indicators.
std::vector<Placed> indicatorsIn(const ScreenPicture& picture) {
    std::vector<Placed> placed;
    // Only the direct subviews of each window are looked at.
    for (const ViewSnapshot& window : picture.windows) {
        for (const ViewSnapshot& view : window.subviews) {
            // Matched on a 50 by 50 size alone.
            if (view.bounds.width == 50 && view.bounds.height == 50)
                placed.push_back({view.center, view.scale});
        }
    }
    return placed;
}

TEST_F(ScreenCaptureTest, ThePictureHoldsTheFrontAppsShownScreenAndThoseOverIt) {
    using Titles = std::vector<std::string>;
    EXPECT_EQ(capture.picture().frontName, "Mail");
    EXPECT_EQ(capture.picture().screenTitles, Titles{"Mail"});
    // A pushed screen takes the place of Mail's root as the one shown.
    app.push("Message");
    EXPECT_EQ(capture.picture().screenTitles, Titles{"Message"});
    app.presentNavigation("Compose");
    app.push("Attach");
    app.present("Photo");
    // Compose, under Attach in the presented stack, is not listed: the list holds the shown screen
    // of the app and of each presentation, from the bottom up.
    EXPECT_EQ(capture.picture().screenTitles, (Titles{"Message", "Attach", "Photo"}));

    // The selected tab's stack, under what is presented.
    {
        // Runs as Mail's process, so Application::shared() below is Mail's.
        device::ProcessScope inMail(*app.frontProcess());
        auto tabs = std::make_shared<uikit::TabBarController>();
        auto inbox = std::make_shared<uikit::NavigationController>();
        inbox->initWithRootViewController(std::make_shared<uikit::ViewController>("Inbox"));
        auto sent = std::make_shared<uikit::NavigationController>();
        sent->initWithRootViewController(std::make_shared<uikit::ViewController>("Sent"));
        tabs->setViewControllers({inbox, sent});
        // Index 1 selects Sent, so Sent is the shown title and Inbox is not.
        tabs->setSelectedIndex(1);
        uikit::Application::shared()->keyWindow()->setRootViewController(tabs);
    }
    EXPECT_EQ(capture.picture().screenTitles, Titles{"Sent"});
    app.push("Draft");
    app.present("Photo");
    // Replacing the root dropped the earlier presentations; only the push and the one present
    // since are listed.
    EXPECT_EQ(capture.picture().screenTitles, (Titles{"Draft", "Photo"}));

    home.goHome();
    EXPECT_EQ(capture.picture().frontName, "Home Screen");
    EXPECT_TRUE(capture.picture().screenTitles.empty());
}

TEST_F(ScreenCaptureTest, ThePictureIsLockedWhileTheDeviceIs) {
    EXPECT_FALSE(capture.picture().locked);
    home.lock();
    EXPECT_TRUE(capture.picture().locked);
    // The locked picture carries the device's wall time.
    EXPECT_DOUBLE_EQ(capture.picture().wallClock, simulator.device().wallTime());
    home.unlock();
    EXPECT_FALSE(capture.picture().locked);
}

TEST_F(ScreenCaptureTest, AtRestAnIndicatorTheRowsHoldIsAsItStoodBeforeItSprangOut) {
    home.fingerOn();
    simulator.device().runFor(0.6);
    const std::vector<Placed> shown = indicatorsIn(capture.pictureAtRest());
    // After 0.6 s with the finger on, five indicators are shown, the third at full scale.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[2].scale, (uikit::Scale{1, 1}));
    // Dismissed 0.1 s after the lift; the first leaves the row 0.5 s later.
    home.fingerOff();
    // 0.2 s is past the 0.1 s dismissal but short of the 0.6 s at which the first leaves the row,
    // so all five are still held.
    simulator.device().runFor(0.2);
    EXPECT_EQ(indicatorsIn(capture.pictureAtRest()), shown);

    // A row in their place: the five are no longer held, and rest as their
    // springs take them, shrunk to nothing.
    {
        // Run as SpringBoard's process, where the overlay window is.
        device::ProcessScope scope(*simulator.device().process(Simulator::kSpringBoard));
        quillet::QLEWindow::sharedWindow()->presentActions({std::string("Lock")}, false);
    }
    const std::vector<Placed> replaced = indicatorsIn(capture.pictureAtRest());
    // The five earlier indicators and one more from the new row.
    ASSERT_EQ(replaced.size(), 6u);
    // The earlier five, now drawn at their springs' end scale of 0.
    for (std::size_t index = 0; index < 5; ++index)
        EXPECT_EQ(replaced[index].scale, (uikit::Scale{0, 0})) << index;
}

}  // namespace
}  // namespace sim
