/*
 * Formats device log entries as aligned timeline lines: a time stamp, the process name padded to a
 * column, then the text. printTimeline makes the sink write each line and flush it.
 */
#include "sim/Timeline.h"

#include <cstdio>

#include "sim/PrintableText.h"

namespace sim {

namespace {

// Wide enough for the device's process names, so that texts line up.
constexpr std::size_t kProcessColumnWidth = 12;

std::string columns(device::Nanoseconds time, std::string_view process) {
    char stamp[32];
    // Seconds with three decimals in eight columns, so 1.5 s gives "[   1.500] ".
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", device::toSeconds(time));
    std::string line = stamp;
    line += printableText(process);
    // Padding counts the raw name, not its printable form. A name of 12 or more characters gets no
    // padding, only the separating space.
    if (process.size() < kProcessColumnWidth)
        line.append(kProcessColumnWidth - process.size(), ' ');
    return line + " ";
}

}  // namespace

std::string timelineLine(const device::LogEntry& entry) {
    return columns(entry.time, entry.process) +
           (entry.kind == device::LogKind::effect ? "* " : "") + printableText(entry.text);
}

std::string processLine(device::Nanoseconds time, std::string_view process, std::string_view text) {
    return columns(time, process) + printableText(text);
}

std::string noteLine(device::Nanoseconds time, std::string_view text) {
    return processLine(time, kSimulatorColumn, text);
}

void printTimeline(device::LogSink& sink, std::ostream& out) {
    // The observer holds `out` by reference, so the stream must outlive the sink's use of the
    // observer.
    sink.setObserver([&out](const device::LogEntry& entry) {
        out << timelineLine(entry) << '\n' << std::flush;
    });
}

}  // namespace sim
