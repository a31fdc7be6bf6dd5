/*
 * Starting attaches the manager to its process's feed and installs a fresh shared handler;
 * stopping detaches it and clears the queue. Replaced handlers are never destroyed on the spot,
 * since the feed may be running one without holding a share.
 */
#include "platform/motion/MotionManager.h"

#include <utility>

#include "platform/device/Device.h"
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
    // Moving to another process's queue detaches from the old feed first.
    if (queue_ && queue_->process() != process)
        stopGyroUpdates();
    releaseHandlerLater(process.get());
    handler_ = std::make_shared<const Handler>(std::move(handler));
    // Attaching only when inactive keeps the manager listed once, so each sample is delivered
    // once.
    if (!queue_)
        GyroFeed::in(*process).attach(*this);
    queue_ = std::move(queue);
}

void MotionManager::stopGyroUpdates() {
    if (!queue_)
        return;
    const std::shared_ptr<device::Process> process = queue_->process();
    // A process that is already gone took its feed with it.
    if (process)
        GyroFeed::in(*process).detach(*this);
    queue_.reset();
    releaseHandlerLater(process.get());
}

void MotionManager::releaseHandlerLater(device::Process* process) {
    if (handler_ && process) {
        device::EventLoop& loop = process->device().loop();
        // The empty task holds the last share and drops it when it runs.
        loop.post(nullptr, loop.now(), [released = std::move(handler_)] {});
    }
    handler_.reset();
}

}  // namespace motion
