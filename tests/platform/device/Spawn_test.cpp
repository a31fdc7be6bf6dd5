/*
 * Checks posixSpawn as called from the Notes process. A killall is recorded as an effect and ends
 * the named processes in a later event, not inside the call. Killing backboardd ends SpringBoard,
 * which is relaunched one second later with a new identifier while DeviceLocal state survives. A
 * program the device lacks returns ENOENT and does nothing. The fixture records every launch
 * through a launch observer, so relaunches can be counted.
 */
#include "platform/device/Spawn.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/DeviceLocal.h"
#include "platform/device/Process.h"
#include "tests/support/TemporaryFolder.h"

namespace device {
namespace {

// DeviceLocal keeps one value per device, read here through in(device).
const DeviceLocal<std::vector<std::string>> deviceNotes;

class SpawnTest : public ::testing::Test {
  protected:
    SpawnTest() {
        // Added before the launches, so the two initial launches are recorded as well.
        device.addLaunchObserver([this](Process& process) { launches.push_back(process.name()); });
        device.launch("SpringBoard", "com.apple.springboard");
        device.launch("Notes", "com.example.notes");
    }

    // posix_spawn from the Notes app, as a module calls it.
    int spawn(const char* path, std::vector<const char*> arguments, int* identifier = nullptr) {
        // The argument array must end with a null pointer, as posix_spawn requires.
        arguments.push_back(nullptr);
        // Makes Notes the calling process for the duration of the spawn.
        ProcessScope inNotes(device.process("Notes"));
        return posixSpawn(identifier, path, nullptr, nullptr, arguments.data(), nullptr);
    }

    // Effect lines from the device log, in the order they were written.
    std::vector<std::string> effects() { return device.log().lines(LogKind::effect); }

    // Declared before device, so the folder exists when the device is built from its path.
    TemporaryFolder folder;
    Device device{DeviceOptions{folder.path()}};
    std::vector<std::string> launches;
};

TEST_F(SpawnTest, KillallEndsTheNamedProcessesInALaterEvent) {
    int identifier = 0;
    EXPECT_EQ(spawn("/usr/bin/killall", {"killall", "Notes"}, &identifier), 0);
    // A successful spawn returns 0 and stores a positive identifier through the out pointer.
    EXPECT_GT(identifier, 0);
    EXPECT_EQ(effects(), std::vector<std::string>{"spawned /usr/bin/killall killall Notes"});
    ASSERT_TRUE(device.process("Notes"));  // the caller is not ended under its own feet
    device.runDue();
    EXPECT_FALSE(device.process("Notes"));
    EXPECT_TRUE(device.process("SpringBoard"));
}

TEST_F(SpawnTest, EndingBackboarddRestartsTheHomeScreenAndKeepsDeviceState) {
    deviceNotes.in(device).push_back("kept");
    const int before = device.process("SpringBoard")->identifier();
    spawn("/usr/bin/killall", {"killall", "backboardd"});
    device.runDue();
    // The home screen ends at once and comes back a second later.
    EXPECT_FALSE(device.process("SpringBoard"));
    device.runFor(0.999);
    EXPECT_FALSE(device.process("SpringBoard"));
    // The relaunch lands at exactly one second: 0.999 s is not enough, and 0.001 s more is.
    device.runFor(0.001);
    Process* springBoard = device.process("SpringBoard");
    ASSERT_TRUE(springBoard);
    EXPECT_NE(springBoard->identifier(), before);
    EXPECT_EQ(springBoard->bundleIdentifier(), "com.apple.springboard");
    // The launch observer sees the relaunch like any other launch, so SpringBoard appears twice.
    EXPECT_EQ(launches, (std::vector<std::string>{"SpringBoard", "Notes", "SpringBoard"}));
    EXPECT_EQ(effects(), (std::vector<std::string>{"spawned /usr/bin/killall killall backboardd",
                                                   "restarted SpringBoard"}));
    EXPECT_EQ(deviceNotes.in(device), std::vector<std::string>{"kept"});
}

TEST_F(SpawnTest, AProgramTheDeviceLacksIsNotStarted) {
    // The error comes back as the return value. No effect is written and no launch happens, even
    // after runDue.
    EXPECT_EQ(spawn("/usr/bin/reboot", {"reboot"}), ENOENT);
    device.runDue();
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(launches.size(), 2u);
}

}  // namespace
}  // namespace device
