/*
 * Builds the two messages an UnusableFolder carries, each naming the folder as the user knows it
 * and ending with the system's text for the error code that made it unusable.
 */
#include "sim/process/UnusableFolder.h"

namespace sim {

UnusableFolder UnusableFolder::forTemporaryFolders(const std::string& place,
                                                   const std::error_code& reason) {
    return UnusableFolder(place + " cannot hold the device: " + reason.message());
}

UnusableFolder UnusableFolder::forDeviceRoot(const std::filesystem::path& root,
                                             const std::error_code& reason) {
    return UnusableFolder("cannot make the device folder " + root.string() + ": " +
                          reason.message());
}

}  // namespace sim
