#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/device/EventLoop.h"
#include "platform/device/Time.h"
#include "platform/motion/GyroData.h"
#include "platform/motion/RotationRate.h"

namespace device {
class Process;
}

namespace motion {

class MotionManager;

// The device's gyroscope as one process sees it: it hands each sample to
// every active MotionManager of the process, each delivery an event on the
// process's main queue. Once warmed up, a sample allocates nothing here.
class GyroFeed final : private device::EventLoop::Source {
  public:
    static GyroFeed& in(device::Process& process);

    // A sample from the device, at the present time.
    void deliver(device::Process& process, RotationRate rate);
    // The shortest update interval of the active managers; nothing when the
    // gyroscope is not in use.
    std::optional<device::Seconds> activeInterval() const;

    // Used by MotionManager.
    void attach(MotionManager& manager);
    void detach(MotionManager& manager);

  private:
    struct Delivery {
        MotionManager* manager;  // nothing once the manager stopped
        GyroData data;
    };

    // Each event delivers the next sample in line.
    void runEvent() override;

    std::vector<MotionManager*> active_;
    // A queue in a vector: taken from `next_`, emptied when drained, so that
    // its storage is reused.
    std::vector<Delivery> pending_;
    std::size_t next_ = 0;
};

// Shorthands for the simulator.
void deliverGyroSample(device::Process& process, RotationRate rate);
std::optional<device::Seconds> activeGyroInterval(device::Process& process);

}  // namespace motion
