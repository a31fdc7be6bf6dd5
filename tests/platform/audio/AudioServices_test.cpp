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

    device.runFor(1.5);
    {
        device::ProcessScope scope(springBoard);
        playSystemSound(1519);
        playSystemSound(1104);
    }

    EXPECT_EQ(playedSounds(springBoard),
              (std::vector<PlayedSound>{{1.5, "SpringBoard", 1519}, {1.5, "SpringBoard", 1104}}));
    EXPECT_TRUE(playedSounds(preferences).empty());

    // Taken, the record starts again empty.
    EXPECT_EQ(takePlayedSounds(springBoard).size(), 2u);
    EXPECT_TRUE(playedSounds(springBoard).empty());
    {
        device::ProcessScope scope(springBoard);
        playSystemSound(1520);
    }
    EXPECT_EQ(takePlayedSounds(springBoard),
              (std::vector<PlayedSound>{{1.5, "SpringBoard", 1520}}));
}

}  // namespace
}  // namespace audio
