#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/uikit/Geometry.h"

namespace uikit {

enum class ImageRenderingMode : int {
    automatic = 0,
    alwaysOriginal = 1,
    // Drawn as a mask in the tint colour of the view that shows it.
    alwaysTemplate = 2,
};

// A decoded bitmap: 8-bit RGBA pixels, straight (not premultiplied) alpha,
// rows top to bottom. Immutable; images made from one another share pixels.
class Image {
  public:
    using Pixels = std::vector<std::uint8_t>;

    // `pixels` holds width × height × 4 bytes.
    Image(int pixelWidth,
          int pixelHeight,
          std::shared_ptr<const Pixels> pixels,
          double scale = 1,
          ImageRenderingMode mode = ImageRenderingMode::automatic);

    // imageWithContentsOfFile: the PNG at a device path of the current
    // process's device. Nothing for a missing, unreadable or non-PNG file. A
    // name ending in "@2x" or "@3x" (before any extension) gives that scale.
    static std::shared_ptr<const Image> imageWithContentsOfFile(std::string_view devicePath);
    // The PNG in `data`, at scale 1; nothing when it does not decode.
    static std::shared_ptr<const Image> imageWithData(const std::vector<std::uint8_t>& data);

    // Size in points: pixels divided by the scale.
    Size size() const { return {pixelWidth_ / scale_, pixelHeight_ / scale_}; }
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    const Pixels& pixels() const { return *pixels_; }
    // The RGBA bytes of one pixel; transparent black outside the image.
    std::array<std::uint8_t, 4> pixelAt(int x, int y) const;

    ImageRenderingMode renderingMode() const { return renderingMode_; }
    // A new image with the same pixels drawn in another mode.
    std::shared_ptr<const Image> imageWithRenderingMode(ImageRenderingMode mode) const;
    // A new image with the same pixels at another scale (pixels per point),
    // so that it shows at another size (imageWithCGImage:scale:orientation:).
    std::shared_ptr<const Image> imageWithScale(double scale) const;
    bool sharesPixelsWith(const Image& other) const { return pixels_ == other.pixels_; }

  private:
    int pixelWidth_;
    int pixelHeight_;
    std::shared_ptr<const Pixels> pixels_;
    double scale_;
    ImageRenderingMode renderingMode_;
};

}  // namespace uikit
