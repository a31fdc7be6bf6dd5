/*
 * Models posix_spawn for the one program the device has, killall. posixSpawn records the effect,
 * hands out a process identifier, drops the program's own name and posts the kill as a loop event
 * at the current time. killall ends every process of each name, except that "backboardd" instead
 * ends the home screen and schedules its relaunch. The relaunch's due time lives in a per-device
 * slot that homeScreenRestartTime reads and the relaunch task clears.
 */
#include "platform/device/Spawn.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/DeviceLocal.h"
#include "platform/device/Process.h"
#include "platform/device/System.h"

namespace device {

namespace {

constexpr std::string_view kKillall = "/usr/bin/killall";
// The home screen runs on top of backboardd and is started again when it ends.
constexpr std::string_view kBackboard = "backboardd";
constexpr std::string_view kHomeScreen = "SpringBoard";
// How long the home screen is gone: input in between reaches no home screen.
constexpr Seconds kHomeScreenRestartDelay = 1.0;

// Set by restartHomeScreen and reset by the relaunch task, so it holds a value only while a
// relaunch is pending.
const DeviceLocal<std::optional<Nanoseconds>> homeScreenRestart;

void restartHomeScreen(Device& device) {
    Process* homeScreen = device.process(kHomeScreen);
    if (!homeScreen)
        return;
    // Example: with the loop at 5'000'000'000 ns, the relaunch is due at 6'000'000'000 ns.
    const Nanoseconds restart = device.loop().now() + toNanoseconds(kHomeScreenRestartDelay);
    homeScreenRestart.in(device) = restart;
    // The name and bundle identifier are copied into the task because the process is ended below,
    // before the task runs; mutable lets the copies be moved into launch.
    device.loop().post(nullptr, restart,
                       [&device, name = homeScreen->name(),
                        bundleIdentifier = homeScreen->bundleIdentifier()]() mutable {
                           // Cleared before the launch, so the restart time reads as nothing from
                           // the moment the relaunch begins.
                           homeScreenRestart.in(device).reset();
                           device.log().write(device.loop().now(), name, LogKind::effect,
                                              "restarted " + name);
                           device.launch(std::move(name), std::move(bundleIdentifier));
                       });
    // Ended last, after everything the relaunch needs has been copied out of the process.
    device.terminate(*homeScreen);
}

void killall(Device& device, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // backboardd itself is never terminated here; its only effect is the home screen restart.
        if (name == kBackboard) {
            restartHomeScreen(device);
            continue;
        }
        // Each pass ends one process, so several processes of the same name all end; the loop
        // stops once the lookup finds none.
        while (Process* process = device.process(name))
            device.terminate(*process);
    }
}

}  // namespace

int posixSpawn(int* processIdentifier,
               const char* path,
               const SpawnFileActions*,
               const SpawnAttributes*,
               const char* const arguments[],
               const char* const[]) {
    // A null path counts the same as any other unknown path: ENOENT, with nothing recorded.
    if (!path || std::string_view(path) != kKillall)
        return ENOENT;
    std::vector<std::string> argumentList;
    // A null arguments array gives an empty list.
    for (std::size_t index = 0; arguments && arguments[index]; ++index)
        argumentList.emplace_back(arguments[index]);

    std::string effect = "spawned " + std::string(path);
    for (const std::string& argument : argumentList)
        effect += " " + argument;
    recordEffect(std::move(effect));

    Device& device = Device::current();
    if (processIdentifier)
        *processIdentifier = device.newProcessIdentifier();
    // The program's first argument is its own name.
    if (!argumentList.empty())
        argumentList.erase(argumentList.begin());
    // Posted at the current time so the kill runs as a later loop event, never inside the caller;
    // the names move into the task.
    device.loop().post(nullptr, device.loop().now(),
                       [&device, names = std::move(argumentList)] { killall(device, names); });
    return 0;
}

std::optional<Nanoseconds> homeScreenRestartTime(Device& device) {
    return homeScreenRestart.in(device);
}

}  // namespace device
