/*
 * Plays the built-in demo into a string stream and checks that it returns 0 and that the timeline
 * holds each expected line, with its time stamp, process name and message. Each line is searched
 * for anywhere in the text, so other lines may come between them, and their order is not checked.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "sim/Demo.h"

namespace sim {
namespace {

TEST(DemoTest, TellsTheStoryOfOneRowWithItsTimesAndProcesses) {
    std::ostringstream out;
    ASSERT_EQ(playBuiltInDemo(out), 0);
    const std::string timeline = out.str();
    for (const char* line : {
             "[   0.000] SpringBoard  * launched com.example.notes\n",
             "[   1.000] SpringBoard  [QLE] Presenting\n",
             "[   1.600] quillet-sim  row: Back Switcher [Home] QuickSwitch Respring\n",
             "[   1.750] quillet-sim  row: Back Switcher Home QuickSwitch [Respring]\n",
             "[   1.870] quillet-sim  row: Back Switcher Home [QuickSwitch] Respring\n",
             "[   3.000] SpringBoard  [QLE] state changed to 0\n",
             "[   4.000] quillet-sim  row: (empty)\n",
         }) {
        EXPECT_NE(timeline.find(line), std::string::npos) << line << "\nin:\n" << timeline;
    }
}

}  // namespace
}  // namespace sim
