#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace sim {

// A scenario file's bytes, read whole before the device starts, or why they
// cannot be read. "-" is standard input, as for other Unix tools. A FIFO or a
// terminal may keep the read waiting for good; a signal that comes
// meanwhile ends the run at once (EarlyEnd), as it does while the run plays.
struct ScenarioFile {
    // The most a scenario file may hold: a day of busy use is under a
    // megabyte. Past it, a file (or a device such as /dev/zero, which has no
    // end) is refused before it fills memory.
    static constexpr std::size_t kLargest = 16 << 20;

    static ScenarioFile read(const std::string& path);

    // `path` as messages show it: as given, and "standard input" for "-".
    static std::string shownPath(const std::string& path);

    // The whole file, or none when it cannot be read.
    std::optional<std::string> bytes;
    // Why it cannot be read: the system's reason, or the bound it passes.
    std::string problem;
};

}  // namespace sim
