#include "sim/Simulator.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "hooks/Quillet.h"
#include "platform/apps/SampleApp.h"
#include "platform/device/Process.h"
#include "platform/forms/Classes.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/HomeDirectory.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/settingsapp/Classes.h"
#include "platform/settingsapp/SettingsApp.h"
#include "platform/springboard/Classes.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Classes.h"
#include "preferences/QuilletPreferences.h"
#include "sim/process/Installation.h"
#include "sim/process/TemporaryFolderGuard.h"
#include "sim/process/UnusableFolder.h"

namespace sim {

namespace {

constexpr const char* kSpringBoardIdentifier = "com.apple.springboard";
constexpr const char* kSettingsAppIdentifier = "com.apple.Preferences";

// Where a device that lives only as long as the run keeps its files when
// TMPDIR is not set and memory cannot hold them.
constexpr const char* kDiskFolder = "/tmp";
// The name of a temporary folder, as mkdtemp makes it: exclusively, so that
// no folder that is there already is taken for it, and for its owner alone.
constexpr const char* kFolderPattern = "quillet-sim-XXXXXX";

// The folder TMPDIR names; empty when it is unset or empty.
std::filesystem::path chosenTemporaryFolder() {
    const char* chosen = std::getenv("TMPDIR");
    return chosen ? chosen : "";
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
      ownsRoot_(options.root.empty()),
      whenFolderLeft_(std::move(options.whenFolderLeft)) {
    try {
        if (ownsRoot_)
            installInTemporaryFolder(options.memoryFolder);
        else if (const std::error_code error = installDevice())
            throw UnusableFolder::forDeviceRoot(root_, error);
        device_ = std::make_unique<device::Device>(
            device::DeviceOptions{root_, options.model, options.realTime});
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
    device_->addLaunchObserver([this](device::Process& process) { startProcess(process); });
}

Simulator::~Simulator() {
    device_.reset();
    removeOwnedRoot();
}

// In TMPDIR when it is set, and nowhere else: the user chose it. Else in
// memory, where making and removing the device's folders and replacing its
// settings file cost far less than on a disk, unless memory cannot hold the
// device; then on the disk.
void Simulator::installInTemporaryFolder(const std::filesystem::path& memoryFolder) {
    const std::filesystem::path chosen = chosenTemporaryFolder();
    if (!chosen.empty()) {
        if (const std::error_code error = installInFolderMadeIn(chosen))
            throw UnusableFolder::forTemporaryFolders("TMPDIR " + chosen.string(), error);
        return;
    }
    if (!installInFolderMadeIn(memoryFolder))
        return;
    const std::filesystem::path disk = kDiskFolder;
    if (const std::error_code error = installInFolderMadeIn(disk))
        throw UnusableFolder::forTemporaryFolders(disk.string(), error);
}

std::error_code Simulator::installInFolderMadeIn(const std::filesystem::path& parent) {
    std::string folder = (parent / kFolderPattern).string();
    errno = 0;
    if (!mkdtemp(folder.data()))
        return std::error_code(errno, std::generic_category());
    root_ = folder;
    TemporaryFolderGuard::arm(root_);
    // The folder of a device that could not be made goes at once: the next
    // place may hold the device.
    const std::error_code error = installDevice();
    if (error)
        removeOwnedRoot();
    return error;
}

std::error_code Simulator::installDevice() const {
    try {
        installDeviceTree(deviceTree_, root_);
        std::filesystem::create_directories(foundation::FileSystem(root_).hostPath(
            foundation::homeDirectory() + "/Library/Preferences"));
    } catch (const std::filesystem::filesystem_error& failure) {
        return failure.code();
    }
    return {};
}

void Simulator::removeOwnedRoot() {
    if (!ownsRoot_ || root_.empty())
        return;
    const std::error_code error = TemporaryFolderGuard::remove(root_);
    if (error && whenFolderLeft_)
        whenFolderLeft_(root_, error.message());
    root_.clear();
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
