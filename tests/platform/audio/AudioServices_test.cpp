/*
 * Checks that playing a system sound inside a ProcessScope records a PlayedSound with the device
 * clock time, the process name and the sound number. The sound goes on the record of the process
 * that was current and on a record the device keeps. playedSounds reads a record without changing
 * it, while takePlayedSounds returns the record and leaves it empty. The second test relaunches a
 * process under the same name: the new process starts with an empty record, while the device
 * record keeps sounds from both until they are taken.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioServices.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "tests/support/TemporaryFolder.h"

namespace audio {
namespace {

TEST(AudioServicesTest, RecordsEachSoundWithTimeAndProcess) {
    TemporaryFolder folder;
    device::Device device{device::DeviceOptions{folder.path()}};
    device::Process& springBoard = device.launch("SpringBoard", "com.apple.springboard");
    device::Process& preferences = device.launch("Preferences", "com.apple.Preferences");

    // Sounds are stamped with the device clock, so moving it to 1.5 s before playing gives each
    // entry the time 1.5.
    device.runFor(1.5);
    {
        device::ProcessScope scope(springBoard);
        playSystemSound(1519);
        playSystemSound(1104);
    }

    EXPECT_EQ(playedSounds(springBoard),
              (std::vector<PlayedSound>{{1.5, "SpringBoard", 1519}, {1.5, "SpringBoard", 1104}}));
    // Only the process that was current when the sound played gets the entry. Preferences was
    // launched but never made current, so its record stays empty.
    EXPECT_TRUE(playedSounds(preferences).empty());

    // Taken, the record starts again empty.
    EXPECT_EQ(takePlayedSounds(springBoard).size(), 2u);
    EXPECT_TRUE(playedSounds(springBoard).empty());
    {
        device::ProcessScope scope(springBoard);
        // The clock has not moved since the first pair of sounds, so this one also carries 1.5.
        playSystemSound(1520);
    }
    EXPECT_EQ(takePlayedSounds(springBoard),
              (std::vector<PlayedSound>{{1.5, "SpringBoard", 1520}}));
}

TEST(AudioServicesTest, ASoundStaysOnTheDevicesRecordWhenItsProcessEnds) {
    TemporaryFolder folder;
    device::Device device{device::DeviceOptions{folder.path()}};
    device::Process& ending = device.launch("SpringBoard", "com.apple.springboard");
    {
        device::ProcessScope scope(ending);
        playSystemSound(1520);
    }
    device.terminate(ending);
    // Runs the events due at time 0 before SpringBoard is launched again under the same name.
    device.runDue();
    device::Process& next = device.launch("SpringBoard", "com.apple.springboard");
    device.runFor(1);
    {
        device::ProcessScope scope(next);
        playSystemSound(1519);
    }
    // The new process has a record of its own; the device's holds both.
    EXPECT_EQ(playedSounds(next), (std::vector<PlayedSound>{{1, "SpringBoard", 1519}}));
    // The device record holds both sounds in time order: the ended process's sound at 0, then the
    // new one's at 1, both under the name SpringBoard.
    EXPECT_EQ(takePlayedSounds(device),
              (std::vector<PlayedSound>{{0, "SpringBoard", 1520}, {1, "SpringBoard", 1519}}));
    // Taking from the device empties its record too, so a second take returns nothing.
    EXPECT_TRUE(takePlayedSounds(device).empty());
}

}  // namespace
}  // namespace audio
