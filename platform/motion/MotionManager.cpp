#include "platform/motion/MotionManager.h"

#include <utility>

#include "platform/device/Process.h"
#include "platform/motion/GyroFeed.h"

namespace motion {

MotionManager::~MotionManager() {
    stopGyroUpdates();
}

void MotionManager::startGyroUpdates(OperationQueue queue, Handler handler) {
    const std::shared_ptr<device::Process> process = queue.process();
    if (!process)
        return;
    if (queue_ && queue_->process() != process)
        stopGyroUpdates();
    handler_ = std::move(handler);
    if (!queue_)
        GyroFeed::in(*process).attach(*this);
    queue_ = std::move(queue);
}

void MotionManager::stopGyroUpdates() {
    if (!queue_)
        return;
    // A process that is already gone took its feed with it.
    if (const std::shared_ptr<device::Process> process = queue_->process())
        GyroFeed::in(*process).detach(*this);
    queue_.reset();
    handler_ = nullptr;
}

}  // namespace motion
