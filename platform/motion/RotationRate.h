#pragma once

namespace motion {

// Rotation about the device's x, y and z axes, in radians per second.
struct RotationRate {
    double x = 0;
    double y = 0;
    double z = 0;

    bool operator==(const RotationRate&) const = default;
};

}  // namespace motion
