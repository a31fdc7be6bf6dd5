#include "sim/process/EarlyEnd.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "sim/process/PrintableText.h"
#include "sim/process/TemporaryFolderGuard.h"
#include "sim/scenario/ScenarioPlayer.h"

namespace sim {

void EarlyEnd::sleepUntil(std::chrono::steady_clock::time_point deadline) {
    if (!SignalWatch::sleepUntil(deadline))
        end();
}

void EarlyEnd::end() {
    const int signal = SignalWatch::received();
    if (signal != 0 && output_)
        output_->writeOutWithoutWaiting();
    // Not tied to the output, which would be flushed first.
    std::cerr.tie(nullptr);
    // As a run that ends of itself does, it tells what it could not remove.
    if (const std::optional<std::string> left = TemporaryFolderGuard::removeArmed())
        std::cerr << messageLine(*left) << std::flush;
    if (signal != 0)
        SignalWatch::endBy(signal);
    std::cerr << "quillet-sim: cannot write the timeline: " << std::strerror(output_->failure())
              << std::endl;
    // The run is in the middle of a command: nothing on the way out is to run.
    std::_Exit(ScenarioPlayer::kFailed);
}

}  // namespace sim
