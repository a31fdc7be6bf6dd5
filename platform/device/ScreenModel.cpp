/*
 * Maps each screen model to its fixed geometry and its name; geometryOf answers all zeros for a
 * value outside the enum, and nameOf calls anything but iphone8 "iphonex".
 */
#include "platform/device/ScreenModel.h"

namespace device {

ScreenGeometry geometryOf(ScreenModel model) {
    switch (model) {
        case ScreenModel::iphone8:
            return {375, 667, 0, true, true};
        case ScreenModel::iphonex:
            return {375, 812, 34, false, false};
    }
    return {};
}

std::string_view nameOf(ScreenModel model) {
    return model == ScreenModel::iphone8 ? "iphone8" : "iphonex";
}

}  // namespace device
