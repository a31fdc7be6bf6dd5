#include "sim/Simulator.h"

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <system_error>

#include "hooks/Quillet.h"
#include "platform/apps/SampleApp.h"
#include "platform/device/Process.h"
#include "platform/forms/Classes.h"
#include "platform/foundation/HomeDirectory.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/settingsapp/Classes.h"
#include "platform/settingsapp/SettingsApp.h"
#include "platform/springboard/Classes.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Classes.h"
#include "preferences/QuilletPreferences.h"
#include "sim/Installation.h"
#include "sim/TemporaryFolderGuard.h"

namespace sim {

namespace {

constexpr const char* kSpringBoardIdentifier = "com.apple.springboard";
constexpr const char* kSettingsAppIdentifier = "com.apple.Preferences";

// Where a device that lives only as long as the run keeps its files: the
// folder TMPDIR names when it is set, else memory where the host has it. On
// a disk, making and removing the device's folders and replacing its
// settings file cost more than the rest of a run.
std::filesystem::path temporaryFolders() {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    if (!std::getenv("TMPDIR") && std::filesystem::is_directory(memory, error) &&
        access(memory.c_str(), W_OK | X_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

std::filesystem::path freshTemporaryFolder() {
    std::random_device random;
    return temporaryFolders() /
           ("quillet-sim-" + std::to_string(random()) + "-" + std::to_string(random()));
}

}  // namespace

std::optional<std::string> Simulator::ownProcessWith(std::string_view bundleIdentifier) {
    if (bundleIdentifier == kSpringBoardIdentifier)
        return kSpringBoard;
    if (bundleIdentifier == kSettingsAppIdentifier)
        return "Settings app";
    if (bundleIdentifier.empty())
        return "programs";
    return std::nullopt;
}

Simulator::Simulator(SimulatorOptions options)
    : loader_({quillet::libraryImage(), quillet::preferencesBundleImage()}),
      // Found before anything is made, so that a missing tree leaves nothing behind.
      deviceTree_(deviceTreeFolder()),
      root_(options.root),
      ownsRoot_(options.root.empty()) {
    if (ownsRoot_) {
        root_ = freshTemporaryFolder();
        TemporaryFolderGuard::arm(root_);
    }
    try {
        device_ = std::make_unique<device::Device>(
            device::DeviceOptions{root_, options.model, options.realTime});
        installDeviceTree(deviceTree_, root_);
    } catch (...) {
        // A device that could not be made leaves no temporary folder behind.
        device_.reset();
        removeOwnedRoot();
        throw;
    }
    if (!options.installLibrary) {
        std::filesystem::remove(
            device_->fileSystem().hostPath(quillet::libraryImage().installPath));
    }
    std::filesystem::create_directories(
        device_->fileSystem().hostPath(foundation::homeDirectory() + "/Library/Preferences"));
    device_->addLaunchObserver([this](device::Process& process) { startProcess(process); });
}

Simulator::~Simulator() {
    device_.reset();
    removeOwnedRoot();
}

void Simulator::removeOwnedRoot() {
    if (!ownsRoot_)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    TemporaryFolderGuard::disarm();
}

void Simulator::startProcess(device::Process& process) {
    // A command-line program has no bundle, links no UIKit and has no
    // application; nothing loads into it.
    if (process.bundleIdentifier().empty())
        return;
    const bool isSpringBoard = process.name() == kSpringBoard;
    const bool isSettingsApp = process.name() == kSettingsApp;
    uikit::registerClasses(runtime::ClassTable::current());
    forms::registerClasses(runtime::ClassTable::current());
    if (isSpringBoard)
        springboard::registerClasses();
    if (isSettingsApp)
        settingsapp::registerClasses(runtime::ClassTable::current());
    // Every app links UIKit.
    loader_.loadLibrariesForCurrentProcess(true);
    const std::shared_ptr<uikit::Application> application = uikit::Application::launch();
    if (isSpringBoard)
        runtime::msgSend(application, "applicationDidFinishLaunching:", application);
    if (isSettingsApp)
        settingsapp::SettingsApp::finishLaunching(loader_);
    else if (!isSpringBoard)
        apps::SampleApp::didFinishLaunching(process.name());
}

void Simulator::runProgram(std::string name, const std::function<void()>& body) {
    device::Process& program = device_->launch(std::move(name), "");
    {
        device::ProcessScope scope(program);
        body();
    }
    device_->terminate(program);
}

device::Process& Simulator::bootSpringBoard() {
    return device_->launch(kSpringBoard, kSpringBoardIdentifier);
}

device::Process& Simulator::launchSettingsApp() {
    return device_->launch(kSettingsApp, kSettingsAppIdentifier);
}

}  // namespace sim
