/*
 * Per-process gyroscope fan-out: deliver stamps a sample with the device's media time, queues one
 * Delivery per attached manager and posts one event per delivery to the device loop; runEvent then
 * takes the oldest delivery and calls that manager's current handler. Managers join and leave
 * through attach and detach, and detach blanks their deliveries still in line so they are skipped.
 * activeInterval reports the smallest interval among the attached managers.
 */
#include "platform/motion/GyroFeed.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/device/ProcessLocal.h"
#include "platform/motion/MotionManager.h"

namespace motion {

namespace {

const device::ProcessLocal<GyroFeed> feed;

}  // namespace

GyroFeed& GyroFeed::in(device::Process& process) {
    return feed.in(process);
}

void GyroFeed::deliver(device::Process& process, RotationRate rate) {
    const GyroData data{rate, process.device().mediaTime()};
    device::EventLoop& loop = process.device().loop();
    // Each manager gets its own copy and its own event, so two managers mean two deliveries and
    // two runEvent calls.
    for (MotionManager* manager : active_) {
        pending_.push_back(Delivery{manager, data});
        loop.post(&process, loop.now(), *this);
    }
}

std::optional<device::Seconds> GyroFeed::activeInterval() const {
    std::optional<device::Seconds> shortest;
    for (const MotionManager* manager : active_) {
        // The first manager seeds the minimum; intervals 0.02 and 0.01 give 0.01.
        if (!shortest || manager->gyroUpdateInterval() < *shortest)
            shortest = manager->gyroUpdateInterval();
    }
    return shortest;
}

void GyroFeed::attach(MotionManager& manager) {
    active_.push_back(&manager);
}

void GyroFeed::detach(MotionManager& manager) {
    std::erase(active_, &manager);
    // Entries before next_ were already handed out; only later ones still wait.
    for (std::size_t index = next_; index < pending_.size(); ++index) {
        if (pending_[index].manager == &manager)
            pending_[index].manager = nullptr;
    }
}

void GyroFeed::runEvent() {
    if (next_ == pending_.size())
        return;
    // Copied out, not referenced, because the clear below would otherwise leave it dangling.
    const Delivery delivery = pending_[next_++];
    if (next_ == pending_.size()) {
        pending_.clear();
        next_ = 0;
    }
    // The manager detached after this sample was queued, so it is dropped.
    if (!delivery.manager)
        return;
    // Called without a share of its own: a handler that the manager lets go
    // of as it runs lives on until a later turn. Nothing here is touched after
    // the call, which may even end this process.
    const MotionManager::Handler* handler = delivery.manager->handler_.get();
    if (handler && *handler)
        (*handler)(delivery.data);
}

void deliverGyroSample(device::Process& process, RotationRate rate) {
    GyroFeed::in(process).deliver(process, rate);
}

std::optional<device::Seconds> activeGyroInterval(device::Process& process) {
    return GyroFeed::in(process).activeInterval();
}

}  // namespace motion
