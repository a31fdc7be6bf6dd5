#pragma once

namespace foundation {

// A point in time as property lists store it: seconds since
// 2001-01-01 00:00:00 UTC (the reference date).
struct Date {
    double secondsSinceReferenceDate = 0;

    bool operator==(const Date&) const = default;
};

}  // namespace foundation
