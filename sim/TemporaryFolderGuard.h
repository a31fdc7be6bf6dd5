#pragma once

#include <filesystem>

namespace sim {

// Removes the device's temporary folder when the process is ended by
// SIGINT, SIGTERM, SIGHUP or SIGPIPE (Ctrl-C, a timeout, a closed pipe), then
// ends it as the signal would have. The folder's path is kept beforehand in
// a fixed buffer, and the handler removes it with system calls that are safe
// in a signal handler. One folder at a time: the device that made it arms
// the guard and disarms it once the folder is gone.
class TemporaryFolderGuard {
  public:
    // False when the path is too long to keep; the folder is then removed
    // only on a normal end.
    static bool arm(const std::filesystem::path& folder);
    static void disarm();
};

}  // namespace sim
