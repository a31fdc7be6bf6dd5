/*
 * Holds a rendered screen as row-major 32-bit ARGB pixels and writes them out as a PNG through
 * cairo.
 */
#include "sim/RenderedScreen.h"

#include <cairo.h>

#include "sim/CairoHandles.h"

namespace sim {

std::uint32_t RenderedScreen::pixelAt(int x, int y) const {
    // Coordinates outside the picture read as 0 instead of indexing out of range.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

bool RenderedScreen::writePng(const std::filesystem::path& png) const {
    // cairo only reads the pixels to write them.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels_.data()));
    // The stride is width * 4: one four-byte pixel per column.
    const CairoSurface surface(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32,
                                                                   width_, height_, width_ * 4));
    return cairo_surface_write_to_png(surface.get(), png.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace sim
