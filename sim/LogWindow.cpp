/*
 * Searches a device log from entry start_ onward, matching only entries of kind_.
 */
#include "sim/LogWindow.h"

namespace sim {

std::optional<std::size_t> LogWindow::find(const device::LogSink& log,
                                           std::string_view text) const {
    const std::vector<device::LogEntry>& entries = log.entries();
    for (std::size_t index = start_; index < entries.size(); ++index) {
        if (entries[index].kind == kind_ && entries[index].text.find(text) != std::string::npos)
            return index;
    }
    return std::nullopt;
}

std::optional<device::Nanoseconds> LogWindow::startTime(const device::LogSink& log) const {
    // The start time is that of the entry just before start_; with start_ at 0, no entry precedes
    // it.
    if (start_ == 0)
        return std::nullopt;
    return log.entries()[start_ - 1].time;
}

}  // namespace sim
