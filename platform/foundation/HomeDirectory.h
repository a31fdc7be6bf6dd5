#pragma once

#include <string>

namespace foundation {

// The home folder of the device's user processes (NSHomeDirectory()), as a
// device path.
std::string homeDirectory();

}  // namespace foundation
