/*
 * Checks format, a printf-style formatter that takes a brace list of mixed arguments. %@ prints
 * each argument's description, and missing arguments print (null) or zero. Width and flags apply,
 * string arguments convert to numbers, and unknown or trailing % directives stay as written.
 */
#include "platform/foundation/Format.h"

#include <gtest/gtest.h>

#include <string>

namespace foundation {
namespace {

TEST(FormatTest, ObjectDirectiveUsesDescription) {
    const std::string name = "Back";
    EXPECT_EQ(format("QLE%@Extension", {name}), "QLEBackExtension");
    EXPECT_EQ(format("%@/Library/Preferences/%@", {"/var/mobile", std::string_view("a.plist")}),
              "/var/mobile/Library/Preferences/a.plist");
    // A float prints without trailing zeros, true prints as 1, and an empty Value prints as
    // (null).
    EXPECT_EQ(format("%@ %@ %@ %@", {1.0f, true, 0.5, Value()}), "1 1 0.5 (null)");
    // An Array's description puts each element on its own indented line and quotes the string
    // containing a space.
    EXPECT_EQ(format("list: %@", {Value(Array{Value("a b"), Value(2)})}),
              "list: (\n    \"a b\",\n    2\n)");
}

TEST(FormatTest, MissingArgumentsPrintNullOrZero) {
    EXPECT_EQ(format("%@ and %@", {"one"}), "one and (null)");
    EXPECT_EQ(format("%s|%d|%.1f"), "(null)|0|0.0");
}

TEST(FormatTest, Directives) {
    const std::pair<std::string, std::string> cases[] = {
        {format("%d %i %ld %lld %qd", {1, -2, 3, 4, 5}), "1 -2 3 4 5"},
        {format("%u %lu %zu", {7, 8, -1}), "7 8 18446744073709551615"},
        {format("%x %X", {255, 255}), "ff FF"},
        {format("%05d|%-4d|%4d|%03d", {42, 7, 7, -5}), "00042|7   |   7|-05"},
        {format("%f %.2f %.0f", {1.5, 3.14159, 2.0}), "1.500000 3.14 2"},
        {format("%s", {"text"}), "text"},
        {format("%d %f", {"12abc", "0.5"}), "12 0.500000"},
        {format("100%% sure"), "100% sure"},
        {format("odd %y kept", {1}), "odd %y kept"},
        {format("ends with %"), "ends with %"},
        {format("%5@|%-5s|", {"ab", "cd"}), "   ab|cd   |"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace foundation
