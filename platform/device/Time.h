#pragma once

#include <cmath>
#include <cstdint>

namespace device {

// Virtual time is kept in whole nanoseconds so that sums of delays are exact
// and events due "at the same time" really compare equal.
using Nanoseconds = std::int64_t;

// Seconds as the platform's interfaces speak them.
using Seconds = double;

constexpr Nanoseconds toNanoseconds(Seconds seconds) {
    return static_cast<Nanoseconds>(seconds * 1e9 + (seconds < 0 ? -0.5 : 0.5));
}

constexpr Seconds toSeconds(Nanoseconds nanoseconds) {
    return static_cast<Seconds>(nanoseconds) / 1e9;
}

}  // namespace device
