/*
 * Hands out the device's record of played system sounds.
 */
#include "sim/SoundLedger.h"

#include "platform/audio/AudioServices.h"

namespace sim {

std::vector<audio::PlayedSound> SoundLedger::takeNew(device::Device& device) {
    return audio::takePlayedSounds(device);
}

}  // namespace sim
