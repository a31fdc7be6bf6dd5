#include "platform/device/LogSink.h"

#include <gtest/gtest.h>

#include <string>

namespace device {
namespace {

void writeNumbered(LogSink& log, int count) {
    for (int number = 0; number < count; ++number)
        log.write(number, "SpringBoard", LogKind::line, "line " + std::to_string(number));
}

TEST(LogSinkTest, ForgottenEntriesKeepTheNumbersOfTheOthers) {
    LogSink log;
    writeNumbered(log, 10);
    log.forgetBefore(6);
    EXPECT_EQ(log.firstKept(), 6u);
    EXPECT_EQ(log.written(), 10u);
    EXPECT_EQ(log.entries().size(), 4u);
    EXPECT_EQ(log.entry(6).text, "line 6");
    EXPECT_EQ(log.entry(9).text, "line 9");
    log.write(10, "SpringBoard", LogKind::effect, "went home");
    EXPECT_EQ(log.entry(10).text, "went home");
    EXPECT_EQ(log.written(), 11u);
}

TEST(LogSinkTest, EntriesGoOnlyOnceTheyAreAsManyAsThoseKept) {
    LogSink log;
    writeNumbered(log, 10);
    // Four may go, six stay: removing them now would cost a move of six.
    log.forgetBefore(4);
    EXPECT_EQ(log.firstKept(), 0u);
    EXPECT_EQ(log.entry(0).text, "line 0");
    log.forgetBefore(5);
    EXPECT_EQ(log.firstKept(), 5u);
    // Past the end or behind what is gone already: nothing more to forget.
    log.forgetBefore(3);
    log.forgetBefore(50);
    EXPECT_EQ(log.firstKept(), 10u);
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace device
