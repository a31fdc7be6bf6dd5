/*
 * Declares the two simulated screen models, the size and hardware of each, and the lookups from a
 * model to them.
 */
#pragma once

#include <string_view>

namespace device {

enum class ScreenModel { iphone8, iphonex };

struct ScreenGeometry {
    double width = 0;
    double height = 0;
    // Zero on the model with a home button and 34 on the other, as geometryOf gives them.
    double bottomSafeAreaInset = 0;
    bool hasHomeButton = false;
    bool hasFingerprintSensor = false;
};

ScreenGeometry geometryOf(ScreenModel model);
std::string_view nameOf(ScreenModel model);

}  // namespace device
