/*
 * Checks that noteLine writes a time stamp exactly as snprintf's "%8.3f" of the seconds would,
 * followed by the "quillet-sim" tag and the text. Hand-picked times sit on either side of a half
 * millisecond, where the third decimal rounds, and the seeded random times are each compared the
 * same way.
 */
#include "sim/scenario/Timeline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace sim {
namespace {

std::string printed(device::Nanoseconds time) {
    // The largest time here, 1'000'000'000'000'000 ns, prints as 1000000000.000, which is wider
    // than the 8 columns; 48 bytes still hold it with the brackets.
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", device::toSeconds(time));
    return std::string(stamp) + "quillet-sim  x";
}

TEST(TimelineTest, TheTimeColumnReadsAsPrintfWritesIt) {
    std::vector<device::Nanoseconds> times = {0,
                                              1,
                                              499'999,
                                              500'000,
                                              500'001,
                                              1'000'000,
                                              999'499'999,
                                              999'500'000,
                                              999'500'001,
                                              1'000'500'000,
                                              16'666'667,
                                              9'999'999'999,
                                              99'999'500'000,
                                              10'000'000'000'000,
                                              123'456'789'012'345,
                                              1'000'000'000'000'000,
                                              3'600'000'000'000};
    // A fixed seed gives the same times each run, so a failure repeats.
    std::mt19937_64 random(23);
    for (int count = 0; count < 20000; ++count) {
        // Any nanosecond up to 40'000'000'000'000 ns, that is 40000 s.
        times.push_back(static_cast<device::Nanoseconds>(random() % 40'000'000'000'000));
        // Most times of a run fall on a sample or a millisecond.
        times.push_back(static_cast<device::Nanoseconds>(random() % 40'000'000) * 1'000'000);
    }
    // Streaming the time into the failure message names the value that was printed differently.
    for (const device::Nanoseconds time : times)
        EXPECT_EQ(noteLine(time, "x"), printed(time)) << time;
}

}  // namespace
}  // namespace sim
