#pragma once

#include <chrono>

#include "sim/process/BufferedOutput.h"
#include "sim/process/SignalWatch.h"

namespace sim {

// How a run ends before its time: when one of the signals SignalWatch notes
// has come, or when the timeline cannot be written. The run looks between
// events, before each command and at its end (check()), and waits in real
// time through sleepUntil(). A signal ends it by the same signal, once what
// the output holds has been written out as far as it goes without waiting;
// an output that failed ends it with exit 1 and the system's reason. Either
// way the temporary device folder goes (what of it cannot be removed is
// told, as at a normal end), and a --root folder stays.
class EarlyEnd {
  public:
    // The timeline's output, or null for none.
    static void watchOutput(BufferedOutput* output) { output_ = output; }

    // Ends the run when a signal has come or the output has failed; cheap
    // enough to run between every pair of events.
    static void check() {
        if (SignalWatch::received() != 0 || (output_ && output_->failure() != 0))
            end();
    }

    // Waits until `deadline`; a signal that comes meanwhile ends the run.
    static void sleepUntil(std::chrono::steady_clock::time_point deadline);

  private:
    [[noreturn]] static void end();

    static inline BufferedOutput* output_ = nullptr;
};

}  // namespace sim
