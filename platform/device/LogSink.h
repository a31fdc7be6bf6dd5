#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/device/Time.h"

namespace device {

// A system log line, or a system effect: something the simulated system did
// ("went home", "took a screenshot") that tests and the simulator read.
enum class LogKind { line, effect };

// Its texts belong to the sink that wrote it and live as long as the sink.
struct LogEntry {
    Nanoseconds time = 0;
    std::string_view process;
    LogKind kind = LogKind::line;
    std::string_view text;
};

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// The device's one log sink: every line with its virtual time and process.
class LogSink {
  public:
    using Observer = std::function<void(const LogEntry&)>;

    void write(Nanoseconds time, std::string_view process, LogKind kind, std::string_view text);
    // The entries kept, oldest first.
    const std::vector<LogEntry>& entries() const { return entries_; }

    // Entries are numbered from 0 in the order written; forgetting the oldest
    // keeps the numbers of the others. An entry is looked up by its number,
    // which must be that of one kept.
    const LogEntry& entry(std::size_t number) const { return entries_[number - forgotten_]; }
    std::size_t firstKept() const { return forgotten_; }
    std::size_t written() const { return forgotten_ + entries_.size(); }
    // A long run's reader says which entries it will never read again: those
    // numbered below `number` may go.
    void forgetBefore(std::size_t number);
    std::vector<std::string> lines(LogKind kind = LogKind::line) const;
    bool contains(std::string_view text, LogKind kind = LogKind::line) const;
    std::size_t count(std::string_view text, LogKind kind = LogKind::line) const;
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    void clear() {
        forgotten_ = written();
        entries_.clear();
    }

  private:
    // A device writes the same few texts over and over; each is kept once,
    // so that a long run's log grows by a few words an entry.
    std::string_view intern(std::string_view text);

    std::unordered_set<std::string, TextHash, std::equal_to<>> texts_;
    std::vector<LogEntry> entries_;
    std::size_t forgotten_ = 0;
    Observer observer_;
};

}  // namespace device
