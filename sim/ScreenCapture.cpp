/*
 * Gathers what the screen shows into a ScreenPicture: the screen geometry and wall time, the
 * titles of the front app's screens, and, from the home screen process, the frontmost app's name,
 * the lock state and a snapshot of each window. write renders that picture straight to a PNG.
 */
#include "sim/ScreenCapture.h"

#include "platform/apps/AppInput.h"
#include "platform/apps/SampleApp.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/springboard/InstalledApplication.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/Window.h"
#include "sim/Simulator.h"

namespace sim {

ScreenPicture ScreenCapture::picture() const {
    ScreenPicture picture;
    picture.screen = device_.screen();
    picture.frontName = "Home Screen";
    picture.wallClock = device_.wallTime();
    device::Process* springBoard = device_.process(Simulator::kSpringBoard);
    // Without a home screen process, the picture holds only the geometry, the clock and the name
    // "Home Screen".
    if (!springBoard)
        return picture;
    if (device::Process* app = apps::AppInput(device_).frontProcess()) {
        device::ProcessScope scope(*app);
        for (const auto& screen : apps::SampleApp::screensOnView())
            picture.screenTitles.push_back(screen->screenTitle());
    }
    // Everything below reads home screen state, so it runs in that process's scope.
    device::ProcessScope scope(*springBoard);
    const springboard::HomeScreenState& home = springboard::HomeScreenState::current();
    if (const auto front = home.frontmostApplication())
        picture.frontName = front->displayName();
    picture.locked = home.isLocked();
    for (const std::shared_ptr<uikit::Window>& window : uikit::Application::shared()->windows()) {
        if (!window)
            continue;
        // Windows that yield no snapshot are left out.
        if (std::optional<ViewSnapshot> snapshot = ViewSnapshot::of(*window))
            picture.windows.push_back(std::move(*snapshot));
    }
    return picture;
}

bool ScreenCapture::write(const std::filesystem::path& png) const {
    return renderer_.renderScreen(picture(), png);
}

}  // namespace sim
