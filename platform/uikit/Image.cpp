/*
 * Decodes PNG data into 8-bit RGBA pixel buffers with libpng's simplified API and wraps them in
 * Image values that share those buffers. imageWithContentsOfFile maps a device path to a host
 * path, reads the file, and decodes it again only when its bytes differ from the cached copy kept
 * for the device; imageWithData decodes at scale 1. The scale of a file comes from an @2x or @3x
 * suffix on its name. Images made by imageWithRenderingMode and imageWithScale reuse the same
 * pixel buffer.
 */
#include "platform/uikit/Image.h"

#include <png.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/device/Device.h"
#include "platform/device/DeviceLocal.h"

namespace uikit {

namespace {

// Pixel counts above this are refused rather than allocated.
constexpr std::size_t kMaximumPixels = 64 * 1024 * 1024;

std::shared_ptr<const Image> decodePng(const std::vector<std::uint8_t>& data, double scale) {
    if (data.empty())
        return nullptr;
    // The png_image starts zeroed and has its version set before begin_read, as libpng's
    // simplified API requires.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return nullptr;
    // Setting the format after begin_read makes libpng convert any input to 8-bit RGBA, so the
    // buffer holds 4 bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    // The product is computed in size_t so that a 65536 by 65536 header is refused instead of
    // wrapping to 0 in 32 bits.
    if (image.width == 0 || image.height == 0 ||
        static_cast<std::size_t>(image.width) * image.height > kMaximumPixels) {
        // Every failure after begin_read frees libpng's read state before returning null.
        png_image_free(&image);
        return nullptr;
    }
    // For RGBA this gives width times height times 4 bytes; a 16 by 8 image needs 512.
    auto pixels = std::make_shared<Image::Pixels>(PNG_IMAGE_SIZE(image));
    // A row stride of 0 tells libpng to use the packed row width.
    if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    // The pixel limit keeps each side well inside the range of int, so narrowing from unsigned
    // cannot overflow.
    return std::make_shared<Image>(static_cast<int>(image.width), static_cast<int>(image.height),
                                   std::move(pixels), scale);
}

struct DecodedFile {
    std::vector<std::uint8_t> data;
    std::shared_ptr<const Image> image;
};

// The image files the device's processes have read, by host path, with the
// bytes they held: the indicators of a row read the same few icons each time
// they are made, and decoding costs far more than reading. A file is read
// every time, and decoded again when its bytes differ.
const device::DeviceLocal<std::map<std::string, DecodedFile>> decodedFiles;

double scaleFromName(const std::filesystem::path& path) {
    const std::string stem = path.stem().string();
    if (stem.ends_with("@3x"))
        return 3;
    if (stem.ends_with("@2x"))
        return 2;
    return 1;
}

}  // namespace

Image::Image(int pixelWidth,
             int pixelHeight,
             std::shared_ptr<const Pixels> pixels,
             double scale,
             ImageRenderingMode mode)
    : pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      pixels_(std::move(pixels)),
      scale_(scale),
      renderingMode_(mode) {}

std::shared_ptr<const Image> Image::imageWithContentsOfFile(std::string_view devicePath) {
    const std::filesystem::path hostPath =
        device::Device::current().fileSystem().hostPath(devicePath);
    std::error_code error;
    // A missing path, a directory or a stat error all answer null; the error_code overload keeps
    // the check from throwing.
    if (!std::filesystem::is_regular_file(hostPath, error))
        return nullptr;
    std::ifstream file(hostPath, std::ios::binary);
    if (!file)
        return nullptr;
    // The whole file is read on every call; the cache only decides whether the bytes must be
    // decoded again.
    std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(file),
                                   std::istreambuf_iterator<char>()};
    std::map<std::string, DecodedFile>& decoded = decodedFiles.get();
    const auto found = decoded.find(hostPath.string());
    // A cache hit requires identical bytes and answers a new Image that shares the cached pixels
    // and scale, with the constructor's default rendering mode.
    if (found != decoded.end() && found->second.data == data) {
        const Image& image = *found->second.image;
        return std::make_shared<Image>(image.pixelWidth(), image.pixelHeight(), image.pixels_,
                                       image.scale());
    }
    // On a miss or changed bytes the data is decoded again; success replaces the entry, and
    // failure removes it so that no image from older bytes remains.
    std::shared_ptr<const Image> image = decodePng(data, scaleFromName(hostPath));
    if (image)
        decoded[hostPath.string()] = DecodedFile{std::move(data), image};
    else
        decoded.erase(hostPath.string());
    return image;
}

std::shared_ptr<const Image> Image::imageWithData(const std::vector<std::uint8_t>& data) {
    return decodePng(data, 1);
}

std::array<std::uint8_t, 4> Image::pixelAt(int x, int y) const {
    // Coordinates outside the image answer transparent black instead of reading past the buffer.
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_)
        return {0, 0, 0, 0};
    // Rows are packed at 4 bytes per pixel: at a width of 10, pixel (3, 2) starts at (2 × 10 + 3)
    // × 4 = 92.
    const std::size_t offset = (static_cast<std::size_t>(y) * pixelWidth_ + x) * 4;
    const Pixels& bytes = *pixels_;
    return {bytes[offset], bytes[offset + 1], bytes[offset + 2], bytes[offset + 3]};
}

std::shared_ptr<const Image> Image::imageWithRenderingMode(ImageRenderingMode mode) const {
    // The new image shares the pixel buffer, and only the rendering mode differs.
    return std::make_shared<Image>(pixelWidth_, pixelHeight_, pixels_, scale_, mode);
}

// The new image keeps the pixels and the rendering mode, and only the point scale changes.
std::shared_ptr<const Image> Image::imageWithScale(double scale) const {
    return std::make_shared<Image>(pixelWidth_, pixelHeight_, pixels_, scale, renderingMode_);
}

}  // namespace uikit
