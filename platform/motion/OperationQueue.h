#pragma once

#include <functional>
#include <memory>

namespace device {
class Process;
}

namespace motion {

// A queue that handlers run on. Every caller runs on its process's main
// queue, so that is the only queue there is: a value naming it.
class OperationQueue {
  public:
    using Operation = std::function<void()>;

    // The main queue of the current process.
    static OperationQueue current();

    explicit OperationQueue(device::Process& process);

    // Runs `operation` in a later turn of the process's main queue; nothing
    // once the process has ended.
    void addOperation(Operation operation) const;

    // Nothing once the process has gone.
    std::shared_ptr<device::Process> process() const { return process_.lock(); }

  private:
    std::weak_ptr<device::Process> process_;
};

}  // namespace motion
