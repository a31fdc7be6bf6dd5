/*
 * Tests a gyro manager on a simulated device with two launched processes, the first made current
 * for the whole fixture. Samples pushed into a process by deliverGyroSample reach a manager's
 * handler only as tasks on the queue it was started with, and those tasks run when the device runs
 * due work. Starting again swaps the handler, stopping drops queued samples, and the device's feed
 * interval follows the shortest among active managers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/motion/GyroFeed.h"
#include "platform/motion/MotionManager.h"
#include "platform/motion/OperationQueue.h"
#include "tests/support/TemporaryFolder.h"

namespace motion {
namespace {

class MotionManagerTest : public ::testing::Test {
  protected:
    // The handler checks that it runs inside the first process, then keeps the sample.
    MotionManager::Handler recordInto(std::vector<GyroData>& into) {
        return [&into](const GyroData& data) {
            EXPECT_EQ(device::Process::current().name(), "SpringBoard");
            into.push_back(data);
        };
    }

    // Member order matters: the device exists before the processes, and the scope is entered
    // before the manager is built, so the manager is made while the first process is current;
    // destruction runs in reverse.
    TemporaryFolder folder;
    device::Device device{device::DeviceOptions{folder.path()}};
    device::Process& springBoard = device.launch("SpringBoard", "com.apple.springboard");
    device::Process& preferences = device.launch("Preferences", "com.apple.Preferences");
    device::ProcessScope scope{springBoard};
    MotionManager manager;
    std::vector<GyroData> samples;
};

TEST_F(MotionManagerTest, SamplesReachTheHandlerAsTasksOnItsProcessQueue) {
    EXPECT_FALSE(manager.isGyroActive());
    manager.startGyroUpdates(OperationQueue::current(), recordInto(samples));
    EXPECT_TRUE(manager.isGyroActive());

    // The clock advances 0.25 s before delivery, and that becomes the sample's timestamp.
    device.runFor(0.25);
    deliverGyroSample(springBoard, {0.1, -0.2, 0.3});
    // The second process has no manager, so this sample goes nowhere.
    deliverGyroSample(preferences, {9, 9, 9});
    EXPECT_TRUE(samples.empty());

    device.runDue();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].rotationRate, (RotationRate{0.1, -0.2, 0.3}));
    EXPECT_EQ(samples[0].timestamp, 0.25);
}

TEST_F(MotionManagerTest, RestartReplacesTheHandlerAndStopDropsWhatIsQueued) {
    std::vector<GyroData> later;
    manager.startGyroUpdates(OperationQueue::current(), recordInto(samples));
    // The second start replaces the first handler, so the first list stays empty.
    manager.startGyroUpdates(OperationQueue::current(), recordInto(later));
    deliverGyroSample(springBoard, {1, 0, 0});
    device.runDue();
    EXPECT_TRUE(samples.empty());
    EXPECT_EQ(later.size(), 1u);

    deliverGyroSample(springBoard, {2, 0, 0});
    // The {2,0,0} sample is already queued and stopping drops it; the {3,0,0} sample then arrives
    // with no updates active.
    manager.stopGyroUpdates();
    deliverGyroSample(springBoard, {3, 0, 0});
    device.runDue();
    EXPECT_FALSE(manager.isGyroActive());
    EXPECT_EQ(later.size(), 1u);
}

TEST_F(MotionManagerTest, HandlerMayStopItsOwnUpdates) {
    int calls = 0;
    manager.startGyroUpdates(OperationQueue::current(), [&](const GyroData&) {
        ++calls;
        manager.stopGyroUpdates();
    });
    // Both samples are queued before either runs, so the stop in the first call drops the second.
    deliverGyroSample(springBoard, {1, 0, 0});
    deliverGyroSample(springBoard, {2, 0, 0});
    device.runDue();
    EXPECT_EQ(calls, 1);
}

TEST_F(MotionManagerTest, HandlerMayRestartItsUpdatesOrEndItsManager) {
    auto owned = std::make_unique<MotionManager>();
    std::vector<GyroData> later;
    // On its first call the handler restarts with a new handler, so the already-queued second
    // sample goes to `later`.
    owned->startGyroUpdates(OperationQueue::current(), [&](const GyroData& data) {
        samples.push_back(data);
        if (samples.size() == 1)
            owned->startGyroUpdates(OperationQueue::current(), recordInto(later));
    });
    deliverGyroSample(springBoard, {1, 0, 0});
    deliverGyroSample(springBoard, {2, 0, 0});
    device.runDue();
    EXPECT_EQ(samples.size(), 1u);
    EXPECT_EQ(later.size(), 1u);

    // The handler carries on after it ended its manager.
    owned->startGyroUpdates(OperationQueue::current(), [&](const GyroData& data) {
        // Destroying the manager inside its own handler must leave the running call intact and
        // drop the fourth sample.
        owned.reset();
        samples.push_back(data);
    });
    deliverGyroSample(springBoard, {3, 0, 0});
    deliverGyroSample(springBoard, {4, 0, 0});
    device.runDue();
    EXPECT_EQ(samples.size(), 2u);
    // With the manager gone, no feed interval remains active.
    EXPECT_EQ(activeGyroInterval(springBoard), std::nullopt);
}

TEST_F(MotionManagerTest, DeviceFeedsAtTheShortestIntervalInUse) {
    EXPECT_EQ(activeGyroInterval(springBoard), std::nullopt);
    MotionManager faster;
    faster.setGyroUpdateInterval(0.005);
    manager.startGyroUpdates(OperationQueue::current(), recordInto(samples));
    faster.startGyroUpdates(OperationQueue::current(), recordInto(samples));
    EXPECT_EQ(activeGyroInterval(springBoard), 0.005);
    faster.stopGyroUpdates();
    // The interval falls back to the default once the faster manager stops.
    EXPECT_EQ(activeGyroInterval(springBoard), MotionManager::kDefaultGyroUpdateInterval);
}

}  // namespace
}  // namespace motion
