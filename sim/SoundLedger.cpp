#include "sim/SoundLedger.h"

#include <algorithm>

#include "platform/audio/AudioServices.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"

namespace sim {

std::vector<audio::PlayedSound> SoundLedger::takeNew(device::Device& device) {
    std::vector<audio::PlayedSound> sounds;
    for (device::Process* process : device.processes()) {
        const std::vector<audio::PlayedSound>& played = audio::playedSounds(*process);
        std::size_t& taken = taken_[process->identifier()];
        sounds.insert(sounds.end(), played.begin() + static_cast<std::ptrdiff_t>(taken),
                      played.end());
        taken = played.size();
    }
    std::stable_sort(
        sounds.begin(), sounds.end(),
        [](const audio::PlayedSound& a, const audio::PlayedSound& b) { return a.time < b.time; });
    return sounds;
}

}  // namespace sim
