#include "platform/device/Process.h"

#include <cstdio>
#include <cstdlib>

#include "platform/device/Device.h"

namespace device {

namespace {
thread_local Process* currentProcess = nullptr;
}

Process::Process(Device& device, int identifier, std::string name, std::string bundleIdentifier)
    : device_(device),
      identifier_(identifier),
      name_(std::move(name)),
      bundleIdentifier_(std::move(bundleIdentifier)) {}

Process::~Process() {
    terminate();
}

void Process::dispatchAsync(Task task) {
    device_.loop().post(shared_from_this(), device_.loop().now(), std::move(task));
}

void Process::dispatchAfter(Seconds delay, Task task) {
    device_.loop().post(shared_from_this(), device_.loop().now() + toNanoseconds(delay),
                        std::move(task));
}

Process& Process::current() {
    if (!currentProcess) {
        std::fputs("device: no process is current\n", stderr);
        std::abort();
    }
    return *currentProcess;
}

void Process::terminate() {
    running_ = false;
    ProcessScope scope(this);
    locals_.releaseAll();
}

ProcessScope::ProcessScope(Process* process) : previous_(currentProcess) {
    currentProcess = process;
}

ProcessScope::~ProcessScope() {
    currentProcess = previous_;
}

}  // namespace device
