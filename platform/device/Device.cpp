#include "platform/device/Device.h"

#include <algorithm>

#include "platform/device/Process.h"
#include "platform/device/System.h"
#include "platform/foundation/FileWriteFailure.h"

namespace device {

namespace {

// A file the system could not write shows in the log, as a line of the
// process that tried, with the system's reason.
void logFailedWrite(const std::filesystem::path& hostPath, const std::string& reason) {
    if (const Process* process = Process::currentIfAny()) {
        log("could not write " + process->device().fileSystem().devicePath(hostPath) + ": " +
            reason);
    }
}

}  // namespace

Device::Device(DeviceOptions options)
    : options_(std::move(options)), fileSystem_(options_.root), loop_(options_.realTime) {
    std::filesystem::create_directories(options_.root);
    foundation::setFileWriteFailureObserver(&logFailedWrite);
}

Device::~Device() {
    loop_.clear();
    // Last launched first, as a shutdown would.
    while (!processes_.empty()) {
        std::shared_ptr<Process> last = processes_.back();
        processes_.pop_back();
        last->terminate();
    }
    locals_.releaseAll();
}

void Device::addLaunchObserver(LaunchObserver observer) {
    launchObservers_.push_back(std::move(observer));
}

Process& Device::launch(std::string name, std::string bundleIdentifier) {
    auto process = std::make_shared<Process>(*this, newProcessIdentifier(), std::move(name),
                                             std::move(bundleIdentifier));
    processes_.push_back(process);
    ProcessScope scope(*process);
    for (const LaunchObserver& observer : launchObservers_)
        observer(*process);
    return *process;
}

void Device::terminate(Process& process) {
    auto found =
        std::find_if(processes_.begin(), processes_.end(),
                     [&](const std::shared_ptr<Process>& each) { return each.get() == &process; });
    if (found == processes_.end())
        return;
    std::shared_ptr<Process> ended = *found;
    processes_.erase(found);
    ended->terminate();
    // Released in a later turn: the running task may be one of the process's
    // own, and it returns into the process.
    loop_.post(nullptr, loop_.now(), [ended = std::move(ended)] {});
}

Process* Device::process(std::string_view name) const {
    for (const std::shared_ptr<Process>& process : processes_) {
        if (process->name() == name)
            return process.get();
    }
    return nullptr;
}

std::vector<Process*> Device::processes() const {
    std::vector<Process*> result;
    for (const std::shared_ptr<Process>& process : processes_)
        result.push_back(process.get());
    return result;
}

void Device::requestFrame(Process& process, Task task) {
    loop_.post(&process, loop_.nextFrameTime(), std::move(task));
}

Device& Device::current() {
    return Process::current().device();
}

}  // namespace device
