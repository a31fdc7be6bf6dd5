#include "platform/device/LocalStorage.h"

#include <algorithm>
#include <atomic>

namespace device {

LocalStorage::Key LocalStorage::newKey() {
    static std::atomic<Key> next = 0;
    return next++;
}

void LocalStorage::releaseAll() {
    while (!values_.empty()) {
        std::vector<std::shared_ptr<void>> released = std::move(values_);
        values_.clear();
        std::fill(slots_.begin(), slots_.end(), nullptr);
        while (!released.empty())
            released.pop_back();
    }
}

}  // namespace device
