#pragma once

#include <functional>
#include <optional>

#include "platform/device/Time.h"
#include "platform/motion/GyroData.h"
#include "platform/motion/OperationQueue.h"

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

    device::Seconds gyroUpdateInterval_ = kDefaultGyroUpdateInterval;
    std::optional<OperationQueue> queue_;
    // Empty while the feed runs it (see GyroFeed::deliverNext).
    Handler handler_;
};

}  // namespace motion
