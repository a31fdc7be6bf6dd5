/*
 * Forwards each process-wide service to the current process or its device: log lines and effects
 * go to the device log stamped with the loop's current time and the process's name, queued work
 * goes to the process's main queue, and the clocks come from the device.
 */
#include "platform/device/System.h"

#include "platform/device/Device.h"
#include "platform/device/Process.h"

namespace device {

namespace {

void write(LogKind kind, std::string text) {
    Process& process = Process::current();
    process.device().log().write(process.device().loop().now(), process.name(), kind, text);
}

}  // namespace

void log(std::string text) {
    write(LogKind::line, std::move(text));
}

void recordEffect(std::string text) {
    write(LogKind::effect, std::move(text));
}

void dispatchAsync(std::function<void()> task) {
    Process::current().dispatchAsync(std::move(task));
}

void dispatchAfter(Seconds delay, std::function<void()> task) {
    Process::current().dispatchAfter(delay, std::move(task));
}

Seconds mediaTime() {
    return Device::current().mediaTime();
}

Seconds wallTime() {
    return Device::current().wallTime();
}

}  // namespace device
