#pragma once

#include <filesystem>

#include "sim/ScreenRenderer.h"

namespace device {
class Device;
}

namespace sim {

// Pictures of what the device's screen shows now: the lock screen, or the
// app in front with its screens (or the home screen), under the home screen
// process's windows.
class ScreenCapture {
  public:
    explicit ScreenCapture(device::Device& device) : device_(device) {}

    ScreenPicture picture() const;
    const ScreenRenderer& renderer() const { return renderer_; }
    // False when the picture could not be drawn or written.
    bool write(const std::filesystem::path& png) const;

  private:
    device::Device& device_;
    ScreenRenderer renderer_;
};

}  // namespace sim
