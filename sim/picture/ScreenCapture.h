#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "sim/picture/ScreenRenderer.h"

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
    // The screen at this instant as it comes to rest: each view that a spring
    // moves is at the spring's target, but an indicator that the overlay's
    // rows still hold stays as it stood before it began to spring out, so
    // that the rows shown are those the timeline lists.
    ScreenPicture pictureAtRest() const;
    const ScreenRenderer& renderer() const { return renderer_; }
    // Writes the picture of the screen now as a PNG file; why not when it
    // could not be drawn or written.
    std::optional<std::string> write(const std::filesystem::path& png) const;

  private:
    enum class Springs { asTheyAre, atTheirTargets };

    ScreenPicture picture(Springs springs) const;

    device::Device& device_;
    ScreenRenderer renderer_;
};

}  // namespace sim
