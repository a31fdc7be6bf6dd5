#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Time.h"

namespace device {

// A system log line, or a system effect: something the simulated system did
// ("went home", "took a screenshot") that tests and the simulator read.
enum class LogKind { line, effect };

struct LogEntry {
    Nanoseconds time = 0;
    std::string process;
    LogKind kind = LogKind::line;
    std::string text;
};

// The device's one log sink: every line with its virtual time and process.
class LogSink {
  public:
    using Observer = std::function<void(const LogEntry&)>;

    void write(LogEntry entry);
    const std::vector<LogEntry>& entries() const { return entries_; }
    std::vector<std::string> lines(LogKind kind = LogKind::line) const;
    bool contains(std::string_view text, LogKind kind = LogKind::line) const;
    std::size_t count(std::string_view text, LogKind kind = LogKind::line) const;
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    void clear() { entries_.clear(); }

  private:
    std::vector<LogEntry> entries_;
    Observer observer_;
};

}  // namespace device
