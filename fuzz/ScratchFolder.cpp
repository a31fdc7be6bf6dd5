/*
 * Names a folder for one process and removes it, with everything in it, when the object is
 * destroyed; nothing is created on disk here.
 */
#include "fuzz/ScratchFolder.h"

#include <random>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzz {

namespace {

std::filesystem::path uniquePath(std::string_view name) {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    // An error from the check counts as no /dev/shm, so the system's temporary folder is used.
    const std::filesystem::path folder = std::filesystem::is_directory(memory, error)
                                             ? memory
                                             : std::filesystem::temp_directory_path();
    std::random_device random;
    return folder /
           (std::string(name) + "-" + std::to_string(getpid()) + "-" + std::to_string(random()));
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view name) : path_(uniquePath(name)) {}

ScratchFolder::~ScratchFolder() {
    // Removal errors are ignored, so a folder that was never made is no problem.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace fuzz
