#pragma once

#include <functional>
#include <memory>

#include "platform/device/Process.h"

namespace device {

// Process-wide state, one value per process, made on first use in that
// process. A ProcessLocal is only a key: declare it const at namespace scope.
template <typename T>
class ProcessLocal {
  public:
    ProcessLocal() : make_([] { return std::make_shared<T>(); }) {}
    explicit ProcessLocal(std::function<T()> initial)
        : make_([initial = std::move(initial)] { return std::make_shared<T>(initial()); }) {}

    T& get() const { return in(Process::current()); }
    T& in(Process& process) const { return process.local<T>(key_, make_); }
    T& operator*() const { return get(); }
    T* operator->() const { return &get(); }

  private:
    LocalStorage::Key key_ = LocalStorage::newKey();
    std::function<std::shared_ptr<T>()> make_;
};

}  // namespace device
