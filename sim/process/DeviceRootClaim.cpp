#include "sim/process/DeviceRootClaim.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "sim/process/TemporaryFolderGuard.h"
#include "sim/process/UnusableFolder.h"

namespace sim {

namespace {

// Every device has this folder (its home folder is in it). Making it is the
// claim: of the runs that make it at once, the system lets one do so and
// tells the others that it is there.
constexpr const char* kClaimingFolder = "var";

}  // namespace

std::unique_ptr<DeviceRootClaim> DeviceRootClaim::take(const std::filesystem::path& root) {
    std::error_code error;
    // A file in its place, or a link to nothing, is neither new nor empty.
    if (std::filesystem::exists(std::filesystem::symlink_status(root, error)) &&
        !std::filesystem::is_directory(root, error))
        return nullptr;
    const bool made = std::filesystem::create_directories(root, error);
    if (error)
        throw UnusableFolder::forDeviceRoot(root, error);
    if (!made && !std::filesystem::is_empty(root, error))
        return nullptr;
    if (::mkdir((root / kClaimingFolder).c_str(), 0777) != 0) {
        const std::error_code reason(errno, std::generic_category());
        // Another run's now, even when this one made it.
        if (reason == std::errc::file_exists)
            return nullptr;
        if (made)
            std::filesystem::remove(root, error);
        throw UnusableFolder::forDeviceRoot(root, reason);
    }
    return std::unique_ptr<DeviceRootClaim>(new DeviceRootClaim(root, made));
}

DeviceRootClaim::DeviceRootClaim(std::filesystem::path root, bool made)
    : root_(std::move(root)), made_(made) {}

DeviceRootClaim::~DeviceRootClaim() {
    if (kept_)
        return;
    if (made_) {
        TemporaryFolderGuard::remove(root_);
        return;
    }
    // The folder was empty when it was taken: all in it is the run's.
    // Collected first: removing while iterating a folder may skip entries.
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(root_, error), end; !error && entry != end;
         entry.increment(error))
        entries.push_back(entry->path());
    for (const std::filesystem::path& entry : entries)
        TemporaryFolderGuard::remove(entry);
}

}  // namespace sim
