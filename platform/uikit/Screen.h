#pragma once

#include "platform/device/ScreenModel.h"
#include "platform/uikit/Geometry.h"

namespace uikit {

// The device's screen in points.
class Screen {
  public:
    explicit Screen(device::ScreenGeometry geometry) : geometry_(geometry) {}

    // The screen of the current process's device.
    static Screen main();

    Rect bounds() const { return {0, 0, geometry_.width, geometry_.height}; }
    // The height at the bottom kept clear of the home indicator; 0 on devices
    // with a home button.
    double bottomSafeAreaInset() const { return geometry_.bottomSafeAreaInset; }
    bool hasHomeButton() const { return geometry_.hasHomeButton; }

  private:
    device::ScreenGeometry geometry_;
};

}  // namespace uikit
