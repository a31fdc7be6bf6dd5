#pragma once

#include <memory>
#include <string>
#include <vector>

namespace device {
class Device;
}
namespace uikit {
class Image;
}

namespace springboard {

// What of the home screen belongs to the device and outlives a SpringBoard
// process: the installed apps, the switcher's layouts and the lock. A
// SpringBoard process starts from it and writes every change back, so a
// restarted home screen finds them as they were. Plain data only: the
// runtime objects stay with the process that made them.
struct SavedHomeScreen {
    struct Application {
        std::string bundleIdentifier;
        std::string displayName;
        bool visible = true;
        std::shared_ptr<const uikit::Image> icon;
    };

    // The record of the current process's device, or of `device`.
    static SavedHomeScreen& current();
    static SavedHomeScreen& of(device::Device& device);

    // Installs an app with its own icon, as the home screen does; installing
    // an identifier again replaces its name and visibility.
    void install(std::string bundleIdentifier, std::string displayName, bool visible);

    std::vector<Application> applications;
    // Each layout's identifiers, primary first; most recent layout first.
    std::vector<std::vector<std::string>> layouts;
    bool locked = false;
};

}  // namespace springboard
