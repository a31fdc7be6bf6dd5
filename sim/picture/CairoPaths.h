#pragma once

#include <cairo.h>

#include "platform/uikit/Geometry.h"

namespace sim {

// Adds `rect` with its corners rounded by `radius` (at most half the shorter
// side; none when not positive) to the context's path.
void addRoundedRectangle(cairo_t* context, uikit::Rect rect, double radius);

}  // namespace sim
