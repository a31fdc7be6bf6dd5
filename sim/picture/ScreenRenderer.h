#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/ScreenModel.h"
#include "platform/uikit/Geometry.h"
#include "sim/picture/RenderedScreen.h"
#include "sim/picture/ViewSnapshot.h"

namespace sim {

// What the simulated screen shows at one instant, as values: it can be drawn
// after the device has moved on.
struct ScreenPicture {
    device::ScreenGeometry screen;
    // Without a home screen (before boot, and while it restarts) nothing is
    // drawn on the screen: it is black.
    bool homeScreenRunning = true;
    // The display name of the app in front, or "Home Screen"; it gives the
    // background its colour, and is the title when there are no screens.
    std::string frontName;
    // The titles of the front app's screens: the one it shows, then each
    // screen presented over it.
    std::vector<std::string> screenTitles;
    // While locked, the lock screen covers the app and shows the time of day
    // of the device's wall clock (seconds since 1970).
    bool locked = false;
    double wallClock = 0;
    // The home screen process's windows, back to front.
    std::vector<ViewSnapshot> windows;
};

// Draws the simulated device as a picture: its outline for the screen model,
// the lock screen, or the app or home screen in front as a plain background
// with its title and the screens presented over it, and on top the windows'
// view trees.
class ScreenRenderer {
  public:
    explicit ScreenRenderer(double pixelsPerPoint = 2);

    // Nothing when it could not be drawn.
    std::optional<RenderedScreen> render(const ScreenPicture& picture) const;
    // Writes the picture as a PNG file; why not when it could not be drawn or
    // written.
    std::optional<std::string> renderScreen(const ScreenPicture& picture,
                                            const std::filesystem::path& png) const;
    // Writes a picture that render() drew, as a PNG file; why not when it
    // drew nothing or the file could not be written.
    static std::optional<std::string> write(const std::optional<RenderedScreen>& rendered,
                                            const std::filesystem::path& png);

    // The pixel of the picture where a point of the screen lands.
    uikit::Point pictureLocation(const device::ScreenGeometry& screen, uikit::Point point) const;

  private:
    double pixelsPerPoint_;
};

}  // namespace sim
