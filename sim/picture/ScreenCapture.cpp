/*
 * Gathers, as plain values, what the simulated device's screen shows. picture(Springs) reads the
 * screen geometry and wall clock. It then reads, inside the front app's process, the titles of its
 * key window's screens, and, inside the home screen process, whether the device is locked, the
 * front app's name and a snapshot of each window. Windows are taken either as they are or with
 * their springs at rest. write renders the live picture to a PNG.
 */
#include "sim/picture/ScreenCapture.h"

#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/apps/AppInput.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/spring/SpringEngine.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/springboard/InstalledApplication.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/Window.h"
#include "sim/Simulator.h"

namespace sim {

namespace {

// The titles of what the current process's key window shows: its root's
// screen, then each screen presented over the one before. A container's
// screen title is that of the child it shows, and each presented controller
// is the top of its parent chain, where its own presentation is held.
std::vector<std::string> screenTitlesOfKeyWindow() {
    std::vector<std::string> titles;
    const std::shared_ptr<uikit::Window> window = uikit::Application::shared()->keyWindow();
    // Follows presentedViewController from the root until it is null; with no key window the list
    // stays empty.
    for (std::shared_ptr<uikit::ViewController> layer = window ? window->rootViewController()
                                                               : nullptr;
         layer; layer = layer->presentedViewController()) {
        titles.push_back(layer->screenTitle());
    }
    return titles;
}

// The indicators that the rows of `window` hold, when it is the overlay's.
std::vector<const uikit::View*> indicatorsOfRows(const uikit::Window& window) {
    std::vector<const uikit::View*> indicators;
    // Any window that is not the overlay's gives an empty list, so none of its views is kept in
    // sight at rest.
    const auto* overlay = dynamic_cast<const quillet::QLEWindow*>(&window);
    if (!overlay)
        return indicators;
    for (const quillet::QLEWindow::Row& row : overlay->indicatorsStack()) {
        for (const std::shared_ptr<quillet::IndicatorView>& indicator : row)
            indicators.push_back(indicator.get());
    }
    for (const std::shared_ptr<quillet::IndicatorView>& indicator : overlay->currentIndicators())
        indicators.push_back(indicator.get());
    return indicators;
}

}  // namespace

ScreenPicture ScreenCapture::picture() const {
    return picture(Springs::asTheyAre);
}

ScreenPicture ScreenCapture::pictureAtRest() const {
    return picture(Springs::atTheirTargets);
}

ScreenPicture ScreenCapture::picture(Springs springs) const {
    ScreenPicture picture;
    picture.screen = device_.screen();
    picture.frontName = "Home Screen";
    picture.wallClock = device_.wallTime();
    device::Process* springBoard = device_.process(Simulator::kSpringBoard);
    // Without the home screen process the picture keeps only the geometry, the clock and the
    // default name, and is drawn black.
    if (!springBoard) {
        picture.homeScreenRunning = false;
        return picture;
    }
    // The app's scope closes at the brace before the home screen's opens, so the two scopes are
    // never nested.
    if (device::Process* app = apps::AppInput(device_).frontProcess()) {
        device::ProcessScope scope(*app);
        picture.screenTitles = screenTitlesOfKeyWindow();
    }
    device::ProcessScope scope(*springBoard);
    const springboard::HomeScreenState& home = springboard::HomeScreenState::current();
    // With no app in front the name stays "Home Screen".
    if (const auto front = home.frontmostApplication())
        picture.frontName = front->displayName();
    picture.locked = home.isLocked();
    for (const std::shared_ptr<uikit::Window>& window : uikit::Application::shared()->windows()) {
        if (!window)
            continue;
        // Only a picture at rest passes the overlay's row indicators; every other window takes
        // them as they are.
        std::optional<ViewSnapshot> snapshot =
            springs == Springs::atTheirTargets
                ? ViewSnapshot::atRest(*window, spring::SpringEngine::current(),
                                       indicatorsOfRows(*window))
                : ViewSnapshot::of(*window);
        // A hidden window gives no snapshot and is left out of the picture.
        if (snapshot)
            picture.windows.push_back(std::move(*snapshot));
    }
    return picture;
}

std::optional<std::string> ScreenCapture::write(const std::filesystem::path& png) const {
    // The live picture is written, with springs as they are, not pictureAtRest().
    return renderer_.renderScreen(picture(), png);
}

}  // namespace sim
