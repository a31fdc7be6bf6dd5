#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/device/Device.h"
#include "platform/substrate/Loader.h"

namespace sim {

struct SimulatorOptions {
    static SimulatorOptions withModel(device::ScreenModel model) {
        SimulatorOptions options;
        options.model = model;
        return options;
    }
    static SimulatorOptions withoutLibrary() {
        SimulatorOptions options;
        options.installLibrary = false;
        return options;
    }

    // Empty: a fresh temporary folder, removed at the end. Else a folder
    // that holds nothing of another device, kept at the end.
    std::filesystem::path root;
    // Where a temporary folder goes when TMPDIR names none, if it can hold
    // the device; else /tmp.
    std::filesystem::path memoryFolder = "/dev/shm";
    // Told when a temporary folder cannot be removed wholly at the end.
    std::function<void(const std::filesystem::path& folder, const std::string& reason)>
        whenFolderLeft;
    device::ScreenModel model = device::ScreenModel::iphone8;
    bool realTime = false;
    // Without the library the home screen starts as it would before the
    // package is installed; tests of the overlay on its own define its
    // classes themselves.
    bool installLibrary = true;
};

// A simulated device with the system installed. Each process starts as on
// the device: the platform's classes are defined, the libraries its filter
// selects are loaded, the application object is made through the runtime, and
// the home screen is told that it finished launching.
class Simulator {
  public:
    static constexpr const char* kSpringBoard = "SpringBoard";
    static constexpr const char* kSettingsApp = "Preferences";

    // What of the device's own runs under `bundleIdentifier` ("SpringBoard",
    // "Settings app", or "programs" for the empty identifier they have);
    // nothing for an identifier left to apps.
    static std::optional<std::string> ownProcessWith(std::string_view bundleIdentifier);

    explicit Simulator(SimulatorOptions options = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    device::Device& device() { return *device_; }
    // The installed files the device was made from.
    const std::filesystem::path& deviceTree() const { return deviceTree_; }
    // Starts the home screen, then the Settings app.
    device::Process& bootSpringBoard();
    device::Process& launchSettingsApp();

    // Runs a command-line program of the device: a process with no bundle,
    // into which nothing loads, that runs `body` and ends.
    void runProgram(std::string name, const std::function<void()>& body);

  private:
    void startProcess(device::Process& process);
    // Makes a temporary folder and installs the device in it; throws
    // UnusableFolder, naming where, when no folder can hold it.
    void installInTemporaryFolder(const std::filesystem::path& memoryFolder);
    // The same in a new folder in `parent`; why the device could not be made
    // there, if it could not, with nothing of it left.
    std::error_code installInFolderMadeIn(const std::filesystem::path& parent);
    // Installs the device tree in the root and the folders a device has from
    // its start; the system's reason when it cannot.
    std::error_code installDevice() const;
    void removeOwnedRoot();

    substrate::Loader loader_;
    std::filesystem::path deviceTree_;
    // Empty until a temporary one is made.
    std::filesystem::path root_;
    bool ownsRoot_ = false;
    std::function<void(const std::filesystem::path&, const std::string&)> whenFolderLeft_;
    std::unique_ptr<device::Device> device_;
};

}  // namespace sim
