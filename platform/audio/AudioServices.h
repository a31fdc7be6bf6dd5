#pragma once

#include <functional>
#include <vector>

#include "platform/audio/PlayedSound.h"

namespace device {
class Device;
class Process;
}  // namespace device

namespace audio {

// AudioServicesPlaySystemSound: the current process plays a system sound at
// once; the simulator only records it.
void playSystemSound(SystemSoundId soundIdentifier);

// The sounds `process` played, oldest first.
std::vector<PlayedSound> playedSounds(device::Process& process);
// The same, handed over: they leave the record, so that a long run whose
// reader has taken its sounds keeps none.
std::vector<PlayedSound> takePlayedSounds(device::Process& process);
// Every sound played on `device` and not yet taken, oldest first, whether or
// not the process that played it still runs; handed over likewise.
std::vector<PlayedSound> takePlayedSounds(device::Device& device);

// Told of each sound a process of `device` plays, as it plays; nothing
// stops it being told.
using SoundObserver = std::function<void(const PlayedSound&)>;
void setSoundObserver(device::Device& device, SoundObserver observer);

}  // namespace audio
