#pragma once

#include <cairo.h>

#include "sim/picture/ScreenRenderer.h"
#include "sim/picture/ViewTreePainter.h"

namespace sim {

// What the screen shows under the home screen's windows, drawn in screen
// points: the lock screen while the device is locked, otherwise the app in
// front (or the home screen) with its title and each screen presented over it.
void paintScreenContent(cairo_t* context, ViewTreePainter& painter, const ScreenPicture& picture);

}  // namespace sim
