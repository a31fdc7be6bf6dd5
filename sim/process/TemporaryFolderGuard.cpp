/*
 * Removes folder trees as far as it can and remembers one armed folder for removal at an early
 * end. arm() stores its absolute path; removeArmed() removes it and words any failure; remove()
 * forgets the armed folder once it has been removed.
 */
#include "sim/process/TemporaryFolderGuard.h"

#include <optional>
#include <system_error>

namespace sim {

namespace {

std::optional<std::filesystem::path>& armedFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// Each folder is read once, so an entry that stays never holds the removal.
void removeWhatCanBe(const std::filesystem::path& entry, std::error_code& firstFailure) {
    std::error_code error;
    // symlink_status() is used so that a link to a folder is removed as a link and its target is
    // left alone.
    if (std::filesystem::symlink_status(entry, error).type() ==
        std::filesystem::file_type::directory) {
        for (std::filesystem::directory_iterator inside(entry, error), end; !error && inside != end;
             inside.increment(error))
            removeWhatCanBe(inside->path(), firstFailure);
    }
    // What a folder held that could not be read fails its removal below.
    std::filesystem::remove(entry, error);
    // Only the first failure is kept; removal goes on through the rest of the tree.
    if (error && !firstFailure)
        firstFailure = error;
}

}  // namespace

void TemporaryFolderGuard::arm(const std::filesystem::path& folder) {
    armedFolder() = std::filesystem::absolute(folder);
}

std::optional<std::string> TemporaryFolderGuard::removeArmed() {
    if (!armedFolder())
        return std::nullopt;
    const std::filesystem::path folder = *armedFolder();
    if (const std::error_code error = remove(folder))
        return "left " + folder.string() + ": " + error.message();
    return std::nullopt;
}

std::error_code TemporaryFolderGuard::remove(const std::filesystem::path& folder) {
    const std::filesystem::path removed = std::filesystem::absolute(folder);
    std::error_code firstFailure;
    removeWhatCanBe(removed, firstFailure);
    // Both paths are absolute, as arm() stores them, so that a relative name for the armed folder
    // still matches.
    if (armedFolder() == removed)
        armedFolder().reset();
    return firstFailure;
}

}  // namespace sim
