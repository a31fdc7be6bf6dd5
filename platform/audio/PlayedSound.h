#pragma once

#include <cstdint>
#include <string>

#include "platform/device/Time.h"

namespace audio {

using SystemSoundId = std::uint32_t;

// A system sound that a process played, as the simulator records it.
struct PlayedSound {
    device::Seconds time = 0;  // media time
    std::string process;
    SystemSoundId identifier = 0;

    bool operator==(const PlayedSound&) const = default;
};

}  // namespace audio
