/*
 * Releases everything, newest first, repeating whenever destructors created fresh values in the
 * emptied storage.
 */
#include "platform/device/LocalStorage.h"

namespace device {

void LocalStorage::releaseAll() {
    while (!values_.empty()) {
        std::vector<std::shared_ptr<void>> released = std::move(values_);
        values_.clear();
        index_.clear();
        while (!released.empty())
            released.pop_back();
    }
}

}  // namespace device
