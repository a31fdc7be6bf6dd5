#pragma once

#include <functional>
#include <memory>

#include "platform/device/Device.h"

namespace device {

// Device-wide state, one value per device, made on first use: what outlives
// the processes, such as the apps installed. A DeviceLocal is only a key:
// declare it const at namespace scope.
template <typename T>
class DeviceLocal {
  public:
    DeviceLocal() : make_([] { return std::make_shared<T>(); }) {}

    // The value of the current process's device, or of `device`.
    T& get() const { return in(Device::current()); }
    T& in(Device& device) const { return device.local<T>(this, make_); }

  private:
    std::function<std::shared_ptr<T>()> make_;
};

}  // namespace device
