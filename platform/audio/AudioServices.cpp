#include "platform/audio/AudioServices.h"

#include <utility>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/device/ProcessLocal.h"

namespace audio {

namespace {

const device::ProcessLocal<std::vector<PlayedSound>> played;

}  // namespace

void playSystemSound(SystemSoundId soundIdentifier) {
    device::Process& process = device::Process::current();
    played.in(process).push_back(
        PlayedSound{process.device().mediaTime(), process.name(), soundIdentifier});
}

const std::vector<PlayedSound>& playedSounds(device::Process& process) {
    return played.in(process);
}

std::vector<PlayedSound> takePlayedSounds(device::Process& process) {
    return std::exchange(played.in(process), {});
}

}  // namespace audio
