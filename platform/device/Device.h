#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/EventLoop.h"
#include "platform/device/LocalStorage.h"
#include "platform/device/LogSink.h"
#include "platform/device/ScreenModel.h"
#include "platform/device/Time.h"
#include "platform/foundation/FileSystem.h"

namespace device {

class Process;

struct DeviceOptions {
    std::filesystem::path root;  // host folder that holds the device's file system
    ScreenModel model = ScreenModel::iphone8;
    bool realTime = false;
};

// The simulated device: a file system below a real folder, a screen model,
// one clock and event loop, its processes and its log.
class Device {
  public:
    // Wall time (seconds since 1970) is this base plus the virtual time since
    // boot. It is a whole number of seconds near today's date, so that its
    // double-precision spacing is 2^-22 s, as on a real device.
    static constexpr Seconds kWallClockBase = 1'700'000'000.0;

    using Task = std::function<void()>;
    using LaunchObserver = std::function<void(Process&)>;

    explicit Device(DeviceOptions options);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    const std::filesystem::path& root() const { return options_.root; }
    const foundation::FileSystem& fileSystem() const { return fileSystem_; }
    ScreenModel model() const { return options_.model; }
    ScreenGeometry screen() const { return geometryOf(options_.model); }

    // Called, in order and with the new process current, at every launch: the
    // stand-ins register their classes and the loader loads its images there.
    void addLaunchObserver(LaunchObserver observer);

    Process& launch(std::string name, std::string bundleIdentifier);
    void terminate(Process& process);
    // A process identifier no process has had, for a program that runs
    // outside the processes modelled here.
    int newProcessIdentifier() { return nextIdentifier_++; }
    Process* process(std::string_view name) const;
    std::vector<Process*> processes() const;

    EventLoop& loop() { return loop_; }
    Seconds now() const { return toSeconds(loop_.now()); }
    Seconds mediaTime() const { return now(); }
    Seconds wallTime() const { return kWallClockBase + now(); }

    void runFor(Seconds duration) { loop_.runFor(toNanoseconds(duration)); }
    void runUntil(Seconds time) { loop_.runUntil(toNanoseconds(time)); }
    void runDue() { loop_.runDue(); }
    bool runUntilIdle() { return loop_.runUntilIdle(); }

    // Runs `task` at the next frame boundary (60 Hz) in `process`.
    void requestFrame(Process& process, Task task);

    LogSink& log() { return log_; }

    // Device-wide storage, keyed by the address of a DeviceLocal. It outlives
    // every process, so it holds plain data, never objects of a process's
    // runtime.
    template <typename T, typename Make>
    T& local(const void* key, const Make& make) {
        return locals_.get<T>(key, make);
    }

    // The device of the current process.
    static Device& current();

  private:
    DeviceOptions options_;
    foundation::FileSystem fileSystem_;
    EventLoop loop_;
    LogSink log_;
    std::vector<LaunchObserver> launchObservers_;
    std::vector<std::shared_ptr<Process>> processes_;
    LocalStorage locals_;
    int nextIdentifier_ = 100;
};

}  // namespace device
