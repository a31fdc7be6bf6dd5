#pragma once

#include <map>
#include <vector>

#include "platform/audio/PlayedSound.h"

namespace device {
class Device;
}

namespace sim {

// The system sounds played on the device, handed out once each: every
// process keeps its own record, and this remembers how much of each record
// it has handed out.
class SoundLedger {
  public:
    // The sounds played since the last call, in the order they played.
    std::vector<audio::PlayedSound> takeNew(device::Device& device);

  private:
    // Per process identifier.
    std::map<int, std::size_t> taken_;
};

}  // namespace sim
