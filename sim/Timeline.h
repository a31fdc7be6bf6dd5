#pragma once

#include <ostream>
#include <string>

#include "platform/device/LogSink.h"

namespace sim {

// One line of the printed timeline: virtual time, process, then the log line
// or, after "* ", the system effect.
std::string timelineLine(const device::LogEntry& entry);

// Prints every entry the sink receives from now on.
void printTimeline(device::LogSink& sink, std::ostream& out);

}  // namespace sim
