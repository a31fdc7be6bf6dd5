#pragma once

#include <functional>
#include <string>

#include "platform/device/Time.h"

// What the system code calls as the platform's process-wide services: the
// system log, recorded system effects, the main queue and the two clocks, all
// of the current process and its device.
namespace device {

// NSLog: one line in the device's log, with its time and process.
void log(std::string text);

// A system effect of the simulated platform ("went home").
void recordEffect(std::string text);

// dispatch_async / dispatch_after on the current process's main queue.
void dispatchAsync(std::function<void()> task);
void dispatchAfter(Seconds delay, std::function<void()> task);

// CACurrentMediaTime: seconds since the device booted.
Seconds mediaTime();
// [NSDate date]: seconds since 1970.
Seconds wallTime();

}  // namespace device
