#pragma once

namespace uikit {

// A system font: its weight and point size.
struct Font {
    bool bold = false;
    double size = 17;

    static constexpr Font systemFont(double size) { return {false, size}; }
    static constexpr Font boldSystemFont(double size) { return {true, size}; }

    bool operator==(const Font&) const = default;
};

}  // namespace uikit
