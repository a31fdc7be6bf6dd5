#include "platform/springboard/AppIconImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/springboard/IconLetters.h"
#include "platform/uikit/Image.h"

namespace springboard {

namespace {

// Icons on the home screen are 60 points.
constexpr int kIconSide = 60;
// Each cell of a letter's 5 by 7 grid is a square of this many pixels.
constexpr int kCellSide = 6;

using Rgba = std::array<std::uint8_t, 4>;

// FNV-1a: stable across runs and platforms, unlike std::hash.
std::uint32_t colourHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char character : text) {
        hash ^= static_cast<std::uint8_t>(character);
        hash *= 16777619u;
    }
    return hash;
}

// A hue of the identifier's at a fixed saturation and brightness: every
// icon is as vivid as the next and the letter reads on any of them.
Rgba colourOf(std::string_view bundleIdentifier) {
    constexpr double kSaturation = 0.6;
    constexpr double kBrightness = 0.72;
    const double hue = (colourHash(bundleIdentifier) % 360) / 60.0;
    // Each component falls from the brightness as the hue moves away from
    // its own sixth of the colour wheel (5 red, 3 green, 1 blue).
    const auto component = [hue](double sixth) {
        const double k = std::fmod(sixth + hue, 6.0);
        const double fall = std::clamp(std::min(k, 4 - k), 0.0, 1.0);
        return static_cast<std::uint8_t>(
            std::lround((kBrightness - kBrightness * kSaturation * fall) * 255));
    };
    return {component(5), component(3), component(1), 255};
}

// White on a dark colour, near black on a light one.
Rgba letterColourOn(const Rgba& colour) {
    const double luminance = (0.2126 * colour[0] + 0.7152 * colour[1] + 0.0722 * colour[2]) / 255;
    return luminance > 0.7 ? Rgba{30, 30, 34, 255} : Rgba{255, 255, 255, 255};
}

// The first character of the name that is not a blank.
char firstCharacter(std::string_view displayName) {
    const std::size_t first = displayName.find_first_not_of(" \t");
    return first == std::string_view::npos ? '\0' : displayName[first];
}

void paintLetter(uikit::Image::Pixels& pixels, const IconLetter& letter, const Rgba& colour) {
    const int width = static_cast<int>(letter[0].size()) * kCellSide;
    const int height = static_cast<int>(letter.size()) * kCellSide;
    const int left = (kIconSide - width) / 2;
    const int top = (kIconSide - height) / 2;
    for (int y = 0; y < height; ++y) {
        const std::string_view row = letter[static_cast<std::size_t>(y / kCellSide)];
        for (int x = 0; x < width; ++x) {
            if (row[static_cast<std::size_t>(x / kCellSide)] != '#')
                continue;
            const auto at = (static_cast<std::size_t>(top + y) * kIconSide +
                             static_cast<std::size_t>(left + x)) *
                            4;
            std::copy(colour.begin(), colour.end(),
                      pixels.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
}

}  // namespace

std::shared_ptr<const uikit::Image> makeAppIconImage(std::string_view bundleIdentifier,
                                                     std::string_view displayName) {
    const Rgba colour = colourOf(bundleIdentifier);
    auto pixels = std::make_shared<uikit::Image::Pixels>();
    pixels->reserve(kIconSide * kIconSide * 4);
    for (int pixel = 0; pixel < kIconSide * kIconSide; ++pixel)
        pixels->insert(pixels->end(), colour.begin(), colour.end());
    if (const IconLetter* letter = iconLetterFor(firstCharacter(displayName)))
        paintLetter(*pixels, *letter, letterColourOn(colour));
    return std::make_shared<uikit::Image>(kIconSide, kIconSide, std::move(pixels));
}

}  // namespace springboard
