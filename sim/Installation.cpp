#include "sim/Installation.h"

namespace sim {

std::filesystem::path layoutFolder() {
    return QUILLET_LAYOUT_DIR;
}

void installLayout(const std::filesystem::path& deviceRoot) {
    std::filesystem::copy(layoutFolder(), deviceRoot,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

}  // namespace sim
