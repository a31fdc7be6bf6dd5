#pragma once

#include <optional>

#include "platform/device/Time.h"

namespace device {

class Device;

// What posix_spawn takes besides the program and its arguments. None of
// their settings are modelled, so callers pass nothing.
struct SpawnFileActions;
struct SpawnAttributes;

// posix_spawn: starts a program of the current process's device by its path,
// with `arguments`, a list that ends with a null entry and whose first entry
// is by convention the program's name. The program runs as a later event on
// the device's loop, never inside its caller. A started program gets a new
// process identifier (written to `processIdentifier` when given) and is
// recorded as the effect "spawned PATH ARG ..."; the result is then 0. A
// program the device does not have gives ENOENT and is not recorded.
//
// The device's programs: "/usr/bin/killall NAME ..." ends the processes of
// each name; ending "backboardd" restarts the home screen: SpringBoard ends
// at once, with its queued events and timers, and 1.0 s of virtual time later
// launches again through its whole start sequence.
int posixSpawn(int* processIdentifier,
               const char* path,
               const SpawnFileActions* fileActions,
               const SpawnAttributes* attributes,
               const char* const arguments[],
               const char* const environment[]);

// When the home screen that a restart ended starts again; nothing while a
// home screen runs or when none is due to start.
std::optional<Nanoseconds> homeScreenRestartTime(Device& device);

}  // namespace device
