#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace foundation {

// The simulated device's file system: a folder of the host stands for the
// device's "/", and every device path maps to a host path below it.
class FileSystem {
  public:
    explicit FileSystem(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // The host path of `devicePath`. The device path is normalised lexically
    // first: a relative path counts from "/", "." and empty parts drop out,
    // and ".." never climbs above "/", so the result is always inside root().
    std::filesystem::path hostPath(std::string_view devicePath) const;
    // The device path of a host path below root(); a path outside it as it is.
    std::string devicePath(const std::filesystem::path& hostPath) const;

    bool exists(std::string_view devicePath) const;

    // Creates the folder and any missing parents; true when it exists after.
    bool createDirectories(std::string_view devicePath) const;

  private:
    std::filesystem::path root_;
};

}  // namespace foundation
