#include "sim/Timeline.h"

#include <cstdio>

namespace sim {

std::string timelineLine(const device::LogEntry& entry) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", device::toSeconds(entry.time));
    std::string process = entry.process;
    if (process.size() < 12)
        process.resize(12, ' ');
    return stamp + process + " " + (entry.kind == device::LogKind::effect ? "* " : "") + entry.text;
}

void printTimeline(device::LogSink& sink, std::ostream& out) {
    sink.setObserver([&out](const device::LogEntry& entry) {
        out << timelineLine(entry) << '\n' << std::flush;
    });
}

}  // namespace sim
