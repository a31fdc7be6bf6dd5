#pragma once

#include <vector>

#include "platform/audio/PlayedSound.h"

namespace device {
class Device;
}

namespace sim {

// The system sounds played on the device, handed out once each, whether or
// not the process that played one still runs: the device keeps the record,
// which this takes over as it hands it out.
class SoundLedger {
  public:
    // The sounds played since the last call, in the order they played.
    std::vector<audio::PlayedSound> takeNew(device::Device& device);
};

}  // namespace sim
