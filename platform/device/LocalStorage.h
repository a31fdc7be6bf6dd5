#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace device {

// Values of any type, one per key, made on first use and released together,
// last made first. Processes and the device keep their local state in one.
class LocalStorage {
  public:
    // Keys are small numbers, each handed out once, so that a lookup is an
    // index: some values are looked up on every event.
    using Key = std::size_t;
    static Key newKey();

    LocalStorage() = default;
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;

    template <typename T, typename Make>
    T& get(Key key, const Make& make) {
        if (key < slots_.size() && slots_[key])
            return *static_cast<T*>(slots_[key]);
        std::shared_ptr<T> value = make();
        T& result = *value;
        if (key >= slots_.size())
            slots_.resize(key + 1, nullptr);
        slots_[key] = &result;
        values_.push_back(std::move(value));
        return result;
    }

    // A destructor that looks a value up again gets a fresh one, released on
    // the next pass.
    void releaseAll();

  private:
    std::vector<void*> slots_;                   // by key; null until made
    std::vector<std::shared_ptr<void>> values_;  // in the order made
};

}  // namespace device
