/*
 * Tests the picture ScreenCapture takes of the simulated device: the front app's name, the titles
 * of its shown screens, and the lock state with the wall clock. The fixture boots the home screen
 * and installs and launches a mail app. It then drives that app through AppInput, while
 * HomeScreenInput handles going home, locking and unlocking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/apps/AppInput.h"
#include "platform/device/Process.h"
#include "platform/springboard/HomeScreenInput.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TabBarController.h"
#include "platform/uikit/Window.h"
#include "sim/ScreenCapture.h"
#include "sim/Simulator.h"

namespace sim {
namespace {

class ScreenCaptureTest : public ::testing::Test {
  protected:
    ScreenCaptureTest() {
        simulator.bootSpringBoard();
        home.installApp("com.example.mail", "Mail");
        home.launch("com.example.mail");
    }

    // Declared first, so it is built before the members that take its device and destroyed after
    // them.
    Simulator simulator;
    springboard::HomeScreenInput home{simulator.device()};
    apps::AppInput app{simulator.device()};
    ScreenCapture capture{simulator.device()};
};

TEST_F(ScreenCaptureTest, ThePictureHoldsTheFrontAppsShownScreenAndThoseOverIt) {
    using Titles = std::vector<std::string>;
    EXPECT_EQ(capture.picture().frontName, "Mail");
    EXPECT_EQ(capture.picture().screenTitles, Titles{"Mail"});
    app.push("Message");
    EXPECT_EQ(capture.picture().screenTitles, Titles{"Message"});
    app.presentNavigation("Compose");
    app.push("Attach");
    app.present("Photo");
    // The pushed Message stays as the base, the presented navigation shows its top screen Attach,
    // and Photo is presented over that.
    EXPECT_EQ(capture.picture().screenTitles, (Titles{"Message", "Attach", "Photo"}));

    // The selected tab's stack, under what is presented.
    {
        // Makes the mail process current, so Application::shared() returns that app's key window.
        device::ProcessScope inMail(*app.frontProcess());
        auto tabs = std::make_shared<uikit::TabBarController>();
        auto inbox = std::make_shared<uikit::NavigationController>();
        inbox->initWithRootViewController(std::make_shared<uikit::ViewController>("Inbox"));
        auto sent = std::make_shared<uikit::NavigationController>();
        sent->initWithRootViewController(std::make_shared<uikit::ViewController>("Sent"));
        tabs->setViewControllers({inbox, sent});
        // Index 1 selects the Sent tab.
        tabs->setSelectedIndex(1);
        uikit::Application::shared()->keyWindow()->setRootViewController(tabs);
    }
    // After the root is replaced, the picture shows only the selected tab's top screen.
    EXPECT_EQ(capture.picture().screenTitles, Titles{"Sent"});
    app.push("Draft");
    app.present("Photo");
    // The push goes to the selected tab's stack, so Draft takes Sent's place, with Photo presented
    // over it.
    EXPECT_EQ(capture.picture().screenTitles, (Titles{"Draft", "Photo"}));

    home.goHome();
    EXPECT_EQ(capture.picture().frontName, "Home Screen");
    // The home screen has no app screens, so no titles are listed.
    EXPECT_TRUE(capture.picture().screenTitles.empty());
}

TEST_F(ScreenCaptureTest, ThePictureIsLockedWhileTheDeviceIs) {
    EXPECT_FALSE(capture.picture().locked);
    home.lock();
    EXPECT_TRUE(capture.picture().locked);
    // A locked picture carries the device's wall time.
    EXPECT_DOUBLE_EQ(capture.picture().wallClock, simulator.device().wallTime());
    home.unlock();
    EXPECT_FALSE(capture.picture().locked);
}

}  // namespace
}  // namespace sim
