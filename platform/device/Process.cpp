#include "platform/device/Process.h"

#include <cstdlib>
#include <iostream>
#include <utility>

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
    device_.loop().post(this, device_.loop().now(), std::move(task));
}

void Process::dispatchAfter(Seconds delay, Task task) {
    device_.loop().post(this, device_.loop().now() + toNanoseconds(delay), std::move(task));
}

Process& Process::current() {
    if (!currentProcess) {
        // Through std::cerr, which writes out what the program printed before.
        std::cerr << "device: no process is current\n";
        std::abort();
    }
    return *currentProcess;
}

Process* Process::currentIfAny() {
    return currentProcess;
}

void Process::terminate() {
    const bool wasRunning = std::exchange(running_, false);
    ProcessScope scope(this);
    // Before the storage goes, so that the dropped tasks' captures can still
    // reach it as they are released.
    if (wasRunning)
        device_.loop().dropEventsOf(*this);
    locals_.releaseAll();
}

ProcessScope::ProcessScope(Process* process) : previous_(currentProcess) {
    currentProcess = process;
}

ProcessScope::~ProcessScope() {
    currentProcess = previous_;
}

}  // namespace device
