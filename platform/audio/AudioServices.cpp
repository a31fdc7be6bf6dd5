#include "platform/audio/AudioServices.h"

#include <utility>

#include "platform/device/Device.h"
#include "platform/device/DeviceLocal.h"
#include "platform/device/Process.h"
#include "platform/device/ProcessLocal.h"

namespace audio {

namespace {

const device::ProcessLocal<std::vector<PlayedSound>> played;
const device::DeviceLocal<SoundObserver> soundObserver;

}  // namespace

void playSystemSound(SystemSoundId soundIdentifier) {
    device::Process& process = device::Process::current();
    std::vector<PlayedSound>& sounds = played.in(process);
    sounds.push_back(PlayedSound{process.device().mediaTime(), process.name(), soundIdentifier});
    if (const SoundObserver& told = soundObserver.in(process.device()))
        told(sounds.back());
}

void setSoundObserver(device::Device& device, SoundObserver observer) {
    soundObserver.in(device) = std::move(observer);
}

const std::vector<PlayedSound>& playedSounds(device::Process& process) {
    return played.in(process);
}

std::vector<PlayedSound> takePlayedSounds(device::Process& process) {
    return std::exchange(played.in(process), {});
}

}  // namespace audio
