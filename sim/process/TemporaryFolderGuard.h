#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace sim {

// Keeps the path of the device's temporary folder while the folder is there,
// so that a run that ends early (EarlyEnd) removes it. One folder at a time:
// the device that made it arms the guard, and removing it disarms the guard.
class TemporaryFolderGuard {
  public:
    static void arm(const std::filesystem::path& folder);

    // Removes the armed folder, as `remove` does. Answers what stays, as
    // "left DIR: reason", when not all of it could be removed.
    static std::optional<std::string> removeArmed();

    // Removes `folder`, as much of it as can be: an entry that cannot be
    // removed (immutable, another user's) is left, and so are the folders
    // that hold it. Symbolic links are removed, never followed. Disarms the
    // guard when `folder` is the armed one. Returns the first failure, so
    // that a run that ends of itself can tell what it left.
    static std::error_code remove(const std::filesystem::path& folder);
};

}  // namespace sim
