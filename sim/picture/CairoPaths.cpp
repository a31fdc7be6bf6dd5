/*
 * Adds a rounded rectangle to a cairo path as four quarter arcs joined by straight edges.
 */
#include "sim/picture/CairoPaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim {

void addRoundedRectangle(cairo_t* context, uikit::Rect rect, double radius) {
    // abs keeps the cap right for rectangles with negative width or height.
    const double shorterHalf = std::min(std::abs(rect.width), std::abs(rect.height)) / 2;
    // Written so that a radius that is not a number rounds nothing.
    const double r = radius > 0 ? std::min(radius, shorterHalf) : 0;
    if (r <= 0) {
        cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    constexpr double quarter = std::numbers::pi / 2;
    const double left = rect.x;
    const double top = rect.y;
    const double right = rect.x + rect.width;
    const double bottom = rect.y + rect.height;
    // A new sub-path, so no line joins the previous current point to the first arc.
    cairo_new_sub_path(context);
    cairo_arc(context, right - r, top + r, r, -quarter, 0);
    cairo_arc(context, right - r, bottom - r, r, 0, quarter);
    cairo_arc(context, left + r, bottom - r, r, quarter, 2 * quarter);
    cairo_arc(context, left + r, top + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(context);
}

}  // namespace sim
