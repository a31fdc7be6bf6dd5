#pragma once

#include <cmath>
#include <cstdint>

namespace device {

// Virtual time is kept in whole nanoseconds so that sums of delays are exact
// and events due "at the same time" really compare equal.
using Nanoseconds = std::int64_t;

// Seconds as the platform's interfaces speak them.
using Seconds = double;

// About 31 years: later than anything a device runs for, and far enough from
// the type's limits that adding it to a time cannot overflow.
constexpr Nanoseconds kDistantFuture = 1'000'000'000'000'000'000;

// Rounds to the nanosecond. Delays come from settings a person can edit, so
// an infinite or huge one saturates to the distant future and one that is not
// a number counts as none.
constexpr Nanoseconds toNanoseconds(Seconds seconds) {
    if (seconds != seconds)
        return 0;
    const double nanoseconds = seconds * 1e9;
    if (nanoseconds >= static_cast<double>(kDistantFuture))
        return kDistantFuture;
    if (nanoseconds <= -static_cast<double>(kDistantFuture))
        return -kDistantFuture;
    return static_cast<Nanoseconds>(nanoseconds + (nanoseconds < 0 ? -0.5 : 0.5));
}

constexpr Seconds toSeconds(Nanoseconds nanoseconds) {
    return static_cast<Seconds>(nanoseconds) / 1e9;
}

}  // namespace device
