#include "sim/EarlyEnd.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "sim/ScenarioPlayer.h"
#include "sim/TemporaryFolderGuard.h"

namespace sim {

void EarlyEnd::sleepUntil(std::chrono::steady_clock::time_point deadline) {
    if (!SignalWatch::sleepUntil(deadline))
        end();
}

void EarlyEnd::end() {
    const int signal = SignalWatch::received();
    if (signal != 0 && output_)
        output_->writeOutWithoutWaiting();
    TemporaryFolderGuard::removeArmed();
    if (signal != 0)
        SignalWatch::endBy(signal);
    // Not tied to the output that failed, which would be flushed first.
    std::cerr.tie(nullptr);
    std::cerr << "quillet-sim: cannot write the timeline: " << std::strerror(output_->failure())
              << std::endl;
    // The run is in the middle of a command: nothing on the way out is to run.
    std::_Exit(ScenarioPlayer::kFailed);
}

}  // namespace sim
