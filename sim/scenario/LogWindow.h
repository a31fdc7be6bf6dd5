#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/device/LogSink.h"

namespace sim {

// The part of the device's log that `expect log` (or `expect effect`) looks
// at: the entries of one kind after the one that satisfied the last check
// that held, from the start when none has.
class LogWindow {
  public:
    explicit LogWindow(device::LogKind kind) : kind_(kind) {}

    // The number of the first entry in the window whose text contains `text`.
    std::optional<std::size_t> find(const device::LogSink& log, std::string_view text) const;
    // The window then starts just after that entry.
    void moveAfter(std::size_t index) { start_ = index + 1; }
    // The time the window starts at: that of its first entry, or nothing when
    // it starts at the beginning.
    std::optional<device::Nanoseconds> startTime(const device::LogSink& log) const;
    // The first entry that find() and startTime() may still read.
    std::size_t firstRead() const { return start_ == 0 ? 0 : start_ - 1; }

  private:
    device::LogKind kind_;
    std::size_t start_ = 0;
};

}  // namespace sim
