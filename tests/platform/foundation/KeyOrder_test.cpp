#include "platform/foundation/KeyOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation {
namespace {

// Every pair, both ways round, against the order of std::string: short keys,
// keys that differ in or after the first eight bytes, in the overlapping last
// word, by length only, and in bytes above 0x7f.
TEST(KeyOrderTest, OrdersAsStdStringDoes) {
    const std::vector<std::string> keys = {
        "",
        "a",
        "modules",
        "module",
        "modulez",
        "feedbackOnPress",
        "feedbackOnRelease",
        "feedbackWhileScrolling",
        "feedback",
        "feedbackO",
        "tiltMultiplier",
        "tiltMultiplieR",
        "animationMultiplier",
        "animationMultiplies",
        "invertTilt",
        "\xc3\xa9t\xc3\xa9",
        "et\xc3\xa9",
        std::string("nul\0byte", 8),
        std::string("nul\0bytes", 9),
    };
    const KeyOrder order;
    for (const std::string& a : keys) {
        for (const std::string& b : keys)
            EXPECT_EQ(order(a, b), a < b) << '"' << a << "\" < \"" << b << '"';
    }
}

}  // namespace
}  // namespace foundation
