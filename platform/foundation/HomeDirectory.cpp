/*
 * Returns one fixed device path as the home folder, whatever the environment.
 */
#include "platform/foundation/HomeDirectory.h"

namespace foundation {

std::string homeDirectory() {
    return "/var/mobile";
}

}  // namespace foundation
