#pragma once

namespace spring {

// Two components of an animated property: a scale's x and y or a point's.
struct Vector2 {
    double x = 0;
    double y = 0;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(double s, Vector2 v) { return {s * v.x, s * v.y}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;

    constexpr double lengthSquared() const { return x * x + y * y; }
};

}  // namespace spring
