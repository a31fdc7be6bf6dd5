#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "platform/device/LogSink.h"

namespace sim {

// The process column of the simulator's own lines (rows, notes, state).
inline constexpr std::string_view kSimulatorColumn = "quillet-sim";

// One line of the printed timeline: virtual time, process, then the log line
// or, after "* ", the system effect.
std::string timelineLine(const device::LogEntry& entry);

// A line of `process` at `time`, in the same columns: a sound it played.
std::string processLine(device::Nanoseconds time, std::string_view process, std::string_view text);
// A line of the simulator's own at `time`.
std::string noteLine(device::Nanoseconds time, std::string_view text);

// Prints every entry the sink receives from now on.
void printTimeline(device::LogSink& sink, std::ostream& out);

}  // namespace sim
