#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace device {

// Values of any type, one per key, made on first use and released together,
// last made first. Processes and the device keep their local state in one.
class LocalStorage {
  public:
    LocalStorage() = default;
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;

    template <typename T, typename Make>
    T& get(const void* key, const Make& make) {
        auto found = index_.find(key);
        if (found != index_.end())
            return *static_cast<T*>(values_[found->second].get());
        std::shared_ptr<T> value = make();
        T& result = *value;
        index_.emplace(key, values_.size());
        values_.push_back(std::move(value));
        return result;
    }

    // A destructor that looks a value up again gets a fresh one, released on
    // the next pass.
    void releaseAll();

  private:
    std::unordered_map<const void*, std::size_t> index_;
    std::vector<std::shared_ptr<void>> values_;
};

}  // namespace device
