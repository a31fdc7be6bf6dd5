/*
 * Holds a drawn screen picture's pixels in memory, answers lookups of single pixels, and saves the
 * picture as a PNG file. writePng hands the pixel buffer to a cairo image surface, collects
 * cairo's PNG stream into a string, and only then gives the whole string to writeAtomically.
 */
#include "sim/picture/RenderedScreen.h"

#include <cairo.h>

#include <new>
#include <string>

#include "platform/foundation/AtomicWrite.h"
#include "sim/picture/CairoError.h"
#include "sim/picture/CairoHandles.h"

namespace sim {

std::uint32_t RenderedScreen::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    // Rows lie one after another with no padding, so in a picture 10 pixels wide the pixel at (3,
    // 2) is element 23.
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

std::error_code RenderedScreen::writePng(const std::filesystem::path& png) const {
    // cairo only reads the pixels to write them.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels_.data()));
    // The stride of width * 4 bytes matches the unpadded 32-bit rows that render() fills.
    const CairoSurface surface(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32,
                                                                   width_, height_, width_ * 4));
    // Encoded in memory first, so that the file is only ever written whole.
    std::string encoded;
    // A failed allocation is turned into CAIRO_STATUS_NO_MEMORY so the exception never crosses
    // cairo's C code; cairo then stops encoding and writePng returns cairo's reason.
    const auto append = [](void* closure, const unsigned char* bytes, unsigned int length) {
        try {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes),
                                                       length);
        } catch (const std::bad_alloc&) {
            return CAIRO_STATUS_NO_MEMORY;
        }
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status =
        cairo_surface_write_to_png_stream(surface.get(), append, &encoded);
    if (status != CAIRO_STATUS_SUCCESS)
        return cairoError(status);
    return foundation::writeAtomically(png, encoded);
}

}  // namespace sim
