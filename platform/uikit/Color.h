/*
 * A plain RGBA colour value with named constructors and equality that compares all four
 * components.
 */
#pragma once

namespace uikit {

// An RGBA colour, each component in 0...1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // One level is used for all three channels; for example, gray(0.5) is {0.5, 0.5, 0.5, 1}.
    static constexpr Color gray(double white, double alpha = 1) {
        return {white, white, white, alpha};
    }
    // The platform's default tint.
    static constexpr Color systemBlue() { return {0, 122.0 / 255, 1, 1}; }

    // Copies the colour with only alpha replaced: black().withAlpha(0.3) is {0, 0, 0, 0.3}.
    constexpr Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }

    bool operator==(const Color&) const = default;
};

}  // namespace uikit
