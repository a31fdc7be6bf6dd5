#pragma once

#include <filesystem>

namespace sim {

// The project's files that the package installs on a device (icons and the
// like), kept below layout/ at their device paths.
std::filesystem::path layoutFolder();

// Copies the installed files into a device's root folder.
void installLayout(const std::filesystem::path& deviceRoot);

}  // namespace sim
