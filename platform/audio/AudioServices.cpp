#include "platform/audio/AudioServices.h"

#include <utility>

#include "platform/device/Device.h"
#include "platform/device/DeviceLocal.h"
#include "platform/device/Process.h"

namespace audio {

namespace {

// A sound is the device's once played: it stays on the record when the
// process that played it ends. Each is kept with the identifier of that
// process, which no later process has.
struct Played {
    int process = 0;
    PlayedSound sound;
};

const device::DeviceLocal<std::vector<Played>> played;
const device::DeviceLocal<SoundObserver> soundObserver;

}  // namespace

void playSystemSound(SystemSoundId soundIdentifier) {
    device::Process& process = device::Process::current();
    std::vector<Played>& sounds = played.in(process.device());
    sounds.push_back(Played{process.identifier(), PlayedSound{process.device().mediaTime(),
                                                              process.name(), soundIdentifier}});
    if (const SoundObserver& told = soundObserver.in(process.device()))
        told(sounds.back().sound);
}

void setSoundObserver(device::Device& device, SoundObserver observer) {
    soundObserver.in(device) = std::move(observer);
}

std::vector<PlayedSound> playedSounds(device::Process& process) {
    std::vector<PlayedSound> sounds;
    for (const Played& each : played.in(process.device())) {
        if (each.process == process.identifier())
            sounds.push_back(each.sound);
    }
    return sounds;
}

std::vector<PlayedSound> takePlayedSounds(device::Process& process) {
    std::vector<PlayedSound> sounds = playedSounds(process);
    std::erase_if(played.in(process.device()),
                  [&](const Played& each) { return each.process == process.identifier(); });
    return sounds;
}

std::vector<PlayedSound> takePlayedSounds(device::Device& device) {
    std::vector<PlayedSound> sounds;
    for (Played& each : std::exchange(played.in(device), {}))
        sounds.push_back(std::move(each.sound));
    return sounds;
}

}  // namespace audio
