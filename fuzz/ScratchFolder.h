#pragma once

#include <filesystem>
#include <string_view>

namespace fuzz {

// A folder of a fuzzing process's own, in memory where the host allows: runs
// write files, and on a disk that costs more than the rest of a run. It is
// named, not made; whatever is in it at the end is removed.
class ScratchFolder {
  public:
    // `name` begins the folder's name, which the process id and a random
    // number make unique.
    explicit ScratchFolder(std::string_view name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace fuzz
