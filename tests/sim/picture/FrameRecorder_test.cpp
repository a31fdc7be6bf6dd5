/*
 * Checks that FrameRecorder writes a PNG only when the device's pixels differ from those of the
 * last picture it took. Two calls on the unchanged home screen give one file, and launching Mail
 * makes the third call give the second file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/springboard/HomeScreenInput.h"
#include "sim/Simulator.h"
#include "sim/picture/FrameRecorder.h"
#include "sim/picture/ScreenCapture.h"
#include "tests/support/TemporaryFolder.h"

namespace sim {
namespace {

TEST(FrameRecorderTest, APictureWithThePixelsOfTheOneBeforeItIsLeftOut) {
    TemporaryFolder folder;
    Simulator simulator;
    simulator.bootSpringBoard();
    const ScreenCapture capture(simulator.device());
    FrameRecorder frames(simulator.device(), capture, folder.path());

    frames.rowsChanged();
    // Same pixels as the first call, so nothing is written.
    frames.rowsChanged();
    springboard::HomeScreenInput home(simulator.device());
    home.installApp("com.example.mail", "Mail");
    home.launch("com.example.mail");
    frames.rowsChanged();

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Frames are numbered from 1 in the order written, so the skipped picture leaves no gap in the
    // numbers.
    EXPECT_EQ(names, (std::vector<std::string>{"frame-0001-0.000s.png", "frame-0002-0.000s.png"}));
    // The last picture taken was written, so no frame is left pending.
    EXPECT_FALSE(frames.unwrittenFrame());
}

}  // namespace
}  // namespace sim
