#include "platform/motion/GyroFeed.h"

#include <algorithm>
#include <utility>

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
    for (MotionManager* manager : active_) {
        pending_.push_back(Delivery{manager, data});
        loop.post(&process, loop.now(), *this);
    }
}

std::optional<device::Seconds> GyroFeed::activeInterval() const {
    std::optional<device::Seconds> shortest;
    for (const MotionManager* manager : active_) {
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
    if (delivering_ == &manager)
        delivering_ = nullptr;
    for (std::size_t index = next_; index < pending_.size(); ++index) {
        if (pending_[index].manager == &manager)
            pending_[index].manager = nullptr;
    }
}

void GyroFeed::runEvent() {
    if (next_ == pending_.size())
        return;
    const Delivery delivery = pending_[next_++];
    if (next_ == pending_.size()) {
        pending_.clear();
        next_ = 0;
    }
    if (!delivery.manager || !delivery.manager->handler_)
        return;
    // The handler may stop or restart the updates, or end the manager, while
    // it runs, so it is held here meanwhile and handed back only when the
    // manager still delivers and took no other handler.
    MotionManager& manager = *delivery.manager;
    MotionManager::Handler handler = std::exchange(manager.handler_, nullptr);
    delivering_ = &manager;
    handler(delivery.data);
    if (delivering_ == &manager && !manager.handler_)
        manager.handler_ = std::move(handler);
    delivering_ = nullptr;
}

void deliverGyroSample(device::Process& process, RotationRate rate) {
    GyroFeed::in(process).deliver(process, rate);
}

std::optional<device::Seconds> activeGyroInterval(device::Process& process) {
    return GyroFeed::in(process).activeInterval();
}

}  // namespace motion
