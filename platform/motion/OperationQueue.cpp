/*
 * Queued operations reach the process's main queue while it lives and are dropped once it has
 * gone.
 */
#include "platform/motion/OperationQueue.h"

#include <utility>

#include "platform/device/Process.h"

namespace motion {

OperationQueue OperationQueue::current() {
    return OperationQueue(device::Process::current());
}

OperationQueue::OperationQueue(device::Process& process) : process_(process.weak_from_this()) {}

void OperationQueue::addOperation(Operation operation) const {
    if (std::shared_ptr<device::Process> process = process_.lock())
        process->dispatchAsync(std::move(operation));
}

}  // namespace motion
