#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/device/Time.h"
#include "platform/motion/GyroData.h"
#include "platform/motion/OperationQueue.h"

namespace device {
class Process;
}

namespace motion {

// CMMotionManager's gyroscope side. Samples come from the device (see
// GyroFeed) and reach the handler as tasks on the queue given at start.
class MotionManager {
  public:
    using Handler = std::function<void(const GyroData& data)>;

    static constexpr device::Seconds kDefaultGyroUpdateInterval = 0.01;

    MotionManager() = default;
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    bool isGyroActive() const { return queue_.has_value(); }

    // How often the manager asks for samples; the device feeds at the
    // shortest interval of the active managers.
    device::Seconds gyroUpdateInterval() const { return gyroUpdateInterval_; }
    void setGyroUpdateInterval(device::Seconds interval) { gyroUpdateInterval_ = interval; }

    // A second start replaces the queue and handler. Samples already queued
    // for delivery go to the new handler.
    void startGyroUpdates(OperationQueue queue, Handler handler);
    // Samples queued but not yet delivered are dropped.
    void stopGyroUpdates();

  private:
    friend class GyroFeed;

    // The feed calls the handler without taking a share of it, and the
    // handler may stop or restart the updates, or end the manager, as it
    // runs; so a handler let go of is released in a later turn of `process`'s
    // device, or at once when the process has gone.
    void releaseHandlerLater(device::Process* process);

    device::Seconds gyroUpdateInterval_ = kDefaultGyroUpdateInterval;
    std::optional<OperationQueue> queue_;
    std::shared_ptr<const Handler> handler_;
};

}  // namespace motion
