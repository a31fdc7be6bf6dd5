#include "sim/SoundLedger.h"

#include <algorithm>
#include <iterator>

#include "platform/audio/AudioServices.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"

namespace sim {

std::vector<audio::PlayedSound> SoundLedger::takeNew(device::Device& device) {
    std::vector<audio::PlayedSound> sounds;
    for (device::Process* process : device.processes()) {
        std::vector<audio::PlayedSound> played = audio::takePlayedSounds(*process);
        sounds.insert(sounds.end(), std::make_move_iterator(played.begin()),
                      std::make_move_iterator(played.end()));
    }
    std::stable_sort(
        sounds.begin(), sounds.end(),
        [](const audio::PlayedSound& a, const audio::PlayedSound& b) { return a.time < b.time; });
    return sounds;
}

}  // namespace sim
