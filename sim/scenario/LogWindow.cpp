/*
 * Searches a log sink for entries of the window's kind from its start onward, and reports the time
 * that start belongs to.
 */
#include "sim/scenario/LogWindow.h"

#include <algorithm>

namespace sim {

std::optional<std::size_t> LogWindow::find(const device::LogSink& log,
                                           std::string_view text) const {
    // Entries before firstKept() are no longer held, so the search begins at the later of the two.
    for (std::size_t index = std::max(start_, log.firstKept()); index < log.written(); ++index) {
        const device::LogEntry& entry = log.entry(index);
        if (entry.kind == kind_ && entry.text.find(text) != std::string::npos)
            return index;
    }
    return std::nullopt;
}

std::optional<device::Nanoseconds> LogWindow::startTime(const device::LogSink& log) const {
    if (start_ == 0)
        return std::nullopt;
    return log.entry(start_ - 1).time;
}

}  // namespace sim
