#pragma once

#include <string>

namespace sim {

// What `quillet-sim --help` prints after the usage: every command of the
// scenario language with what it does, the device models, the module names,
// the settings keys with their kinds and the notifications the system
// listens for, each taken from the tables the system itself uses.
std::string helpText();

}  // namespace sim
