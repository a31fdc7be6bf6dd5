#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/ScreenModel.h"
#include "platform/uikit/Geometry.h"

namespace uikit {
class Window;
}

namespace sim {

// What the simulated screen shows at one instant.
struct ScreenPicture {
    device::ScreenGeometry screen;
    // The display name of the app in front, or "Home Screen".
    std::string frontTitle;
    // The home screen process's windows, back to front.
    std::vector<std::shared_ptr<uikit::Window>> windows;
};

// Draws the simulated device as a picture: its outline for the screen model,
// the app or home screen in front as a plain background with its title, and
// on top the windows' view trees as they are at this instant.
class ScreenRenderer {
  public:
    explicit ScreenRenderer(double pixelsPerPoint = 2);

    // Writes the picture as a PNG file; false when it could not be drawn or
    // written.
    bool renderScreen(const ScreenPicture& picture, const std::filesystem::path& png) const;

    // The pixel of the picture where a point of the screen lands.
    uikit::Point pictureLocation(const device::ScreenGeometry& screen, uikit::Point point) const;

  private:
    double pixelsPerPoint_;
};

}  // namespace sim
