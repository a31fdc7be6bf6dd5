#include "sim/Simulator.h"

#include <random>

#include "overlay/OverlayClasses.h"
#include "platform/device/Process.h"
#include "platform/foundation/HomeDirectory.h"
#include "platform/runtime/ClassTable.h"
#include "platform/springboard/Classes.h"
#include "platform/uikit/Classes.h"
#include "sim/Installation.h"

namespace sim {

namespace {

std::filesystem::path freshTemporaryFolder() {
    std::random_device random;
    return std::filesystem::temp_directory_path() /
           ("quillet-sim-" + std::to_string(random()) + "-" + std::to_string(random()));
}

void setUpProcess(device::Process& process) {
    uikit::registerClasses(runtime::ClassTable::current());
    if (process.name() == Simulator::kSpringBoard) {
        // The overlay looks the home screen's classes up, so they come first.
        springboard::registerClasses();
        quillet::registerOverlayClasses(quillet::ModuleSet::library);
    } else if (process.name() == Simulator::kSettingsApp) {
        quillet::registerOverlayClasses(quillet::ModuleSet::settingsBundle);
    }
}

}  // namespace

Simulator::Simulator(SimulatorOptions options)
    : root_(options.root), ownsRoot_(options.root.empty()) {
    if (ownsRoot_)
        root_ = freshTemporaryFolder();
    device_ = std::make_unique<device::Device>(
        device::DeviceOptions{root_, options.model, options.realTime});
    installLayout(root_);
    std::filesystem::create_directories(
        device_->fileSystem().hostPath(foundation::homeDirectory() + "/Library/Preferences"));
    device_->addLaunchObserver(setUpProcess);
}

Simulator::~Simulator() {
    device_.reset();
    if (ownsRoot_) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

device::Process& Simulator::bootSpringBoard() {
    return device_->launch(kSpringBoard, "com.apple.springboard");
}

device::Process& Simulator::launchSettingsApp() {
    return device_->launch(kSettingsApp, "com.apple.Preferences");
}

}  // namespace sim
