#pragma once

#include "platform/device/Time.h"
#include "platform/motion/RotationRate.h"

namespace motion {

// One gyroscope sample as a handler receives it.
struct GyroData {
    RotationRate rotationRate;
    device::Seconds timestamp = 0;  // media time of the sample
};

}  // namespace motion
