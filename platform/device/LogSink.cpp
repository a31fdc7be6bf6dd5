#include "platform/device/LogSink.h"

#include <algorithm>

namespace device {

void LogSink::write(LogEntry entry) {
    entries_.push_back(std::move(entry));
    if (observer_)
        observer_(entries_.back());
}

std::vector<std::string> LogSink::lines(LogKind kind) const {
    std::vector<std::string> result;
    for (const LogEntry& entry : entries_) {
        if (entry.kind == kind)
            result.push_back(entry.text);
    }
    return result;
}

bool LogSink::contains(std::string_view text, LogKind kind) const {
    return count(text, kind) > 0;
}

std::size_t LogSink::count(std::string_view text, LogKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
            return entry.kind == kind && entry.text.find(text) != std::string::npos;
        }));
}

}  // namespace device
