#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace sim {

// A picture of the screen drawn into memory, kept until it is written, so
// that it can be compared with the one written before it. Its pixels are
// cairo's: 32 bits each, premultiplied alpha in the high byte, native order.
class RenderedScreen {
  public:
    using Pixels = std::vector<std::uint32_t>;

    RenderedScreen(int width, int height, Pixels pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // Transparent outside the picture.
    std::uint32_t pixelAt(int x, int y) const;

    // Writes the picture as a PNG file, whole or not at all (see
    // writeAtomically); why not when it could not: cairo's reason when it
    // could not encode the picture, else the system's.
    std::error_code writePng(const std::filesystem::path& png) const;

    bool operator==(const RenderedScreen&) const = default;

  private:
    int width_;
    int height_;
    Pixels pixels_;
};

}  // namespace sim
