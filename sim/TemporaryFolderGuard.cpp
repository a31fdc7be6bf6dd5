/*
 * Keeps one temporary folder path in a function-local static and removes that folder's tree on
 * request. arm replaces any path kept before, disarm forgets it, and removeArmed deletes what it
 * can, depth first, then forgets the path.
 */
#include "sim/TemporaryFolderGuard.h"

#include <optional>
#include <system_error>

namespace sim {

namespace {

std::optional<std::filesystem::path>& armedFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// Each folder is read once, so an entry that stays never holds the removal.
void removeWhatCanBe(const std::filesystem::path& entry) {
    std::error_code error;
    if (std::filesystem::symlink_status(entry, error).type() ==
        std::filesystem::file_type::directory) {
        // An error ends the walk of this folder. remove then still tries the folder and quietly
        // fails if entries are left.
        for (std::filesystem::directory_iterator inside(entry, error), end; !error && inside != end;
             inside.increment(error))
            removeWhatCanBe(inside->path());
    }
    std::filesystem::remove(entry, error);
}

}  // namespace

void TemporaryFolderGuard::arm(const std::filesystem::path& folder) {
    // Kept absolute, so a later change of the working directory still names the same folder.
    armedFolder() = std::filesystem::absolute(folder);
}

void TemporaryFolderGuard::disarm() {
    armedFolder().reset();
}

void TemporaryFolderGuard::removeArmed() {
    if (armedFolder())
        removeWhatCanBe(*armedFolder());
    disarm();
}

}  // namespace sim
