#include "platform/springboard/AppIconImage.h"

#include <cstdint>

#include "platform/uikit/Image.h"

namespace springboard {

namespace {

// Icons on the home screen are 60 points.
constexpr int kIconSide = 60;

// FNV-1a: stable across runs and platforms, unlike std::hash.
std::uint32_t colourHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char character : text) {
        hash ^= static_cast<std::uint8_t>(character);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

std::shared_ptr<const uikit::Image> makeAppIconImage(std::string_view bundleIdentifier) {
    const std::uint32_t hash = colourHash(bundleIdentifier);
    const std::uint8_t colour[4] = {static_cast<std::uint8_t>(hash >> 16),
                                    static_cast<std::uint8_t>(hash >> 8),
                                    static_cast<std::uint8_t>(hash), 255};
    auto pixels = std::make_shared<uikit::Image::Pixels>();
    pixels->reserve(kIconSide * kIconSide * 4);
    for (int pixel = 0; pixel < kIconSide * kIconSide; ++pixel)
        pixels->insert(pixels->end(), colour, colour + 4);
    return std::make_shared<uikit::Image>(kIconSide, kIconSide, std::move(pixels));
}

}  // namespace springboard
