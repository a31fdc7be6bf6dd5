/*
 * Keeps the device's log as entries whose process and text views point into a set of interned
 * strings. write() appends an entry and tells the observer, forgetBefore() trims the oldest
 * entries, and lines(), contains() and count() scan only the entries still kept.
 */
#include "platform/device/LogSink.h"

#include <algorithm>

namespace device {

void LogSink::write(Nanoseconds time,
                    std::string_view process,
                    LogKind kind,
                    std::string_view text) {
    entries_.push_back(LogEntry{time, intern(process), kind, intern(text)});
    if (observer_)
        observer_(entries_.back());
}

void LogSink::forgetBefore(std::size_t number) {
    // With forgotten_ 10, 30 kept and number 25, unread is 15; 15 < 15 is false, so those 15 go
    // and forgotten_ becomes 25.
    const std::size_t unread = std::min(number, written()) - std::min(number, forgotten_);
    // Only once they are as many as those kept, so that removing them from
    // the front costs a constant time an entry.
    if (unread == 0 || unread < entries_.size() - unread)
        return;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(unread));
    forgotten_ += unread;
}

std::string_view LogSink::intern(std::string_view text) {
    auto found = texts_.find(text);
    // Set elements keep their address across rehashes, so the views already handed out stay valid.
    if (found == texts_.end())
        found = texts_.emplace(text).first;
    return *found;
}

std::vector<std::string> LogSink::lines(LogKind kind) const {
    std::vector<std::string> result;
    for (const LogEntry& entry : entries_) {
        if (entry.kind == kind)
            result.emplace_back(entry.text);
    }
    return result;
}

bool LogSink::contains(std::string_view text, LogKind kind) const {
    return count(text, kind) > 0;
}

std::size_t LogSink::count(std::string_view text, LogKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
            // A substring match, not a whole-line one.
            return entry.kind == kind && entry.text.find(text) != std::string::npos;
        }));
}

}  // namespace device
