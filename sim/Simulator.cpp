#include "sim/Simulator.h"

#include <random>

#include "hooks/Quillet.h"
#include "platform/device/Process.h"
#include "platform/foundation/HomeDirectory.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/Classes.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Classes.h"
#include "sim/Installation.h"

namespace sim {

namespace {

std::filesystem::path freshTemporaryFolder() {
    std::random_device random;
    return std::filesystem::temp_directory_path() /
           ("quillet-sim-" + std::to_string(random()) + "-" + std::to_string(random()));
}

}  // namespace

Simulator::Simulator(SimulatorOptions options)
    : loader_({quillet::libraryImage()}),
      // Found before anything is made, so that a missing tree leaves nothing behind.
      deviceTree_(deviceTreeFolder()),
      root_(options.root),
      ownsRoot_(options.root.empty()) {
    if (ownsRoot_)
        root_ = freshTemporaryFolder();
    device_ = std::make_unique<device::Device>(
        device::DeviceOptions{root_, options.model, options.realTime});
    installDeviceTree(deviceTree_, root_);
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
    if (ownsRoot_) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

void Simulator::startProcess(device::Process& process) {
    // A command-line program has no bundle, links no UIKit and has no
    // application; nothing loads into it.
    if (process.bundleIdentifier().empty())
        return;
    const bool isSpringBoard = process.name() == kSpringBoard;
    uikit::registerClasses(runtime::ClassTable::current());
    if (isSpringBoard) {
        springboard::registerClasses();
        // The apps are installed on the device, not in the process: a home
        // screen that starts again finds them all.
        for (const InstalledApp& app : installedApps_)
            springboard::HomeScreenState::current().install(app.bundleIdentifier, app.displayName);
    }
    // Every app links UIKit.
    loader_.loadLibrariesForCurrentProcess(true);
    const std::shared_ptr<uikit::Application> application = uikit::Application::launch();
    if (isSpringBoard)
        runtime::msgSend(application, "applicationDidFinishLaunching:", application);
}

void Simulator::installApp(std::string bundleIdentifier, std::string displayName) {
    std::erase_if(installedApps_, [&](const InstalledApp& app) {
        return app.bundleIdentifier == bundleIdentifier;
    });
    installedApps_.push_back(InstalledApp{bundleIdentifier, displayName});
    if (device::Process* springBoard = device_->process(kSpringBoard)) {
        device::ProcessScope scope(*springBoard);
        springboard::HomeScreenState::current().install(std::move(bundleIdentifier),
                                                        std::move(displayName));
    }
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
    return device_->launch(kSpringBoard, "com.apple.springboard");
}

device::Process& Simulator::launchSettingsApp() {
    return device_->launch(kSettingsApp, "com.apple.Preferences");
}

}  // namespace sim
