#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/device/LocalStorage.h"
#include "platform/device/Time.h"

namespace device {

class Device;

// A process of the simulated device: a name, a bundle identifier, its main
// queue on the device's event loop and its process-local storage. Runtime
// class tables, application objects and the system's process-wide state all
// live in that storage (see ProcessLocal).
class Process : public std::enable_shared_from_this<Process> {
  public:
    using Task = std::function<void()>;

    Process(Device& device, int identifier, std::string name, std::string bundleIdentifier);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int identifier() const { return identifier_; }
    const std::string& name() const { return name_; }
    const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    Device& device() const { return device_; }
    bool isRunning() const { return running_; }

    // The main queue: a task runs in a later turn of the event loop, with this
    // process current; tasks due at the same time run in the order queued.
    void dispatchAsync(Task task);
    void dispatchAfter(Seconds delay, Task task);

    // The process whose event is running (or that a ProcessScope entered).
    static Process& current();
    // The same, or nullptr when no process is current.
    static Process* currentIfAny();

    // Process-local storage, keyed by a ProcessLocal's key.
    template <typename T, typename Make>
    T& local(LocalStorage::Key key, const Make& make) {
        return locals_.get<T>(key, make);
    }

    // Ends the process: its queued events are dropped and its storage is
    // released, last made first.
    void terminate();

  private:
    Device& device_;
    int identifier_;
    std::string name_;
    std::string bundleIdentifier_;
    bool running_ = true;
    LocalStorage locals_;
};

// Makes a process current for the scope's life (tests and device input use
// it to act "inside" a process); the previous one is current again after.
class ProcessScope {
  public:
    explicit ProcessScope(Process* process);
    explicit ProcessScope(Process& process) : ProcessScope(&process) {}
    ~ProcessScope();
    ProcessScope(const ProcessScope&) = delete;
    ProcessScope& operator=(const ProcessScope&) = delete;

  private:
    Process* previous_;
};

}  // namespace device
