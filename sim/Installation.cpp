/*
 * Finds the folder of device files to copy onto a simulated device. The tree beside an installed
 * program is preferred over the staged one in the build; a failure throws. installDeviceTree
 * copies the chosen tree into a device's root.
 */
#include "sim/Installation.h"

#include <stdexcept>
#include <system_error>

namespace sim {

namespace {

// An installed quillet-sim sits in PREFIX/bin, its device tree in PREFIX/share.
std::filesystem::path installedTreeFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    // Two parents up from the program: /usr/local/bin/quillet-sim gives /usr/local.
    return program.parent_path().parent_path() / QUILLET_INSTALLED_DEVICE_ROOT;
}

}  // namespace

std::filesystem::path deviceTreeFolder() {
    std::error_code error;
    const std::filesystem::path installed = installedTreeFolder();
    if (!installed.empty() && std::filesystem::is_directory(installed, error))
        return installed;
    const std::filesystem::path staged = QUILLET_STAGED_DEVICE_ROOT;
    if (std::filesystem::is_directory(staged, error))
        return staged;
    throw std::runtime_error("no device files found in " + installed.string() + " nor in " +
                             staged.string() + "; build or install the project first");
}

void installDeviceTree(const std::filesystem::path& tree, const std::filesystem::path& deviceRoot) {
    // The copy merges into what the root already holds and replaces files with the same name;
    // without an error_code argument, a failure throws.
    std::filesystem::copy(tree, deviceRoot,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

}  // namespace sim
