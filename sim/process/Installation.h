#pragma once

#include <filesystem>

namespace sim {

// The files the package puts on a device, at their device paths: the tree
// that `cmake --install` places beside an installed quillet-sim, or else the
// build folder's staged copy of it. Throws std::runtime_error when there is
// neither.
std::filesystem::path deviceTreeFolder();

// Copies such a tree into a device's root folder, as installing the package
// would. Each file and folder made belongs to the user who runs the device and
// has the modes of a new one of theirs (executable when the original is),
// writable by them whatever the tree's own modes. A failure names the file or
// folder being made.
void installDeviceTree(const std::filesystem::path& tree, const std::filesystem::path& deviceRoot);

}  // namespace sim
