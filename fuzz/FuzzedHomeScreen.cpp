/*
 * Drives one simulated device through many fuzzing runs: a single shared instance, built on first
 * use, boots the home screen once to capture the first-run settings file and then shuts it down
 * again. Each run calls boot(), which restores those settings and opens two apps, then feeds
 * files, notifications, gyroscope samples and finger input through the simulator while wait()
 * advances its virtual clock. shutDown() ends every process and drops pending events and the log,
 * so files and the clock are what carry from one run to the next.
 */
#include "fuzz/FuzzedHomeScreen.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "overlay/Notifications.h"
#include "overlay/QLEWindow.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/motion/GyroFeed.h"
#include "platform/notify/DarwinNotifyCenter.h"
#include "platform/springboard/HomeScreenState.h"

namespace fuzz {

namespace {

// A file that cannot be opened gives an empty string, since reading the failed stream reaches its
// end at once.
std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A failure to make the folder is ignored; truncating leaves the file holding exactly `bytes`,
// with no tail of longer earlier content.
void replaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Opened in this order, so the last is in front.
constexpr std::pair<const char*, const char*> kOpenApps[] = {{"com.example.mail", "Mail"},
                                                             {"com.example.notes", "Notes"}};

}  // namespace

// Made on the first call and kept for the rest of the process.
FuzzedHomeScreen& FuzzedHomeScreen::shared() {
    static FuzzedHomeScreen home;
    return home;
}

FuzzedHomeScreen::FuzzedHomeScreen()
    : root_("quillet-fuzz"),
      simulator_(std::make_unique<sim::Simulator>(sim::SimulatorOptions{root_.path()})),
      input_(simulator_->device()) {
    // The first boot writes the first-run settings; later boots reuse them.
    {
        // Inside the booted home screen's process scope, the due boot events run and the settings
        // path is asked for.
        device::ProcessScope scope(simulator_->bootSpringBoard());
        device().runDue();
        settingsPath_ = quillet::QLEWindow::settingsPath();
    }
    // Read from the host side after the boot wrote it; shutDown() then leaves the device with no
    // process, so the first run boots from the same state as every later one.
    firstRunSettings_ = readWholeFile(device().fileSystem().hostPath(settingsPath_));
    shutDown();
}

FuzzedHomeScreen::~FuzzedHomeScreen() = default;

void FuzzedHomeScreen::boot() {
    // Flooring and adding one moves the clock to the next whole second after now: 3.0 goes to 4.0,
    // and 3.4 also to 4.0.
    device().runUntil(std::floor(device().now()) + 1);
    // Restoring the file before the boot keeps whatever the previous run or its input wrote from
    // reaching this boot.
    replaceFile(device().fileSystem().hostPath(settingsPath_), firstRunSettings_);
    device::Process& springBoard = simulator_->bootSpringBoard();
    device().runDue();
    // The apps are in the switcher and in front without processes of their
    // own: launching those would cost more than the rest of a run, and
    // nothing in them reads the settings.
    device::ProcessScope scope(springBoard);
    springboard::HomeScreenState& state = springboard::HomeScreenState::current();
    // Each app is brought to front as it is installed, so the last in the list ends in front.
    for (const auto& [identifier, name] : kOpenApps) {
        state.install(identifier, name);
        state.bringToFront(identifier);
    }
}

void FuzzedHomeScreen::shutDown() {
    for (device::Process* process : device().processes())
        device().terminate(*process);
    // Events of ended processes would wait for their time, far off for some
    // timers, holding what their tasks captured.
    device().loop().clear();
    // Each run's log starts empty.
    device().log().clear();
}

// Looked up on every call because a restart replaces the process; null when none runs, as after
// shutDown().
device::Process* FuzzedHomeScreen::springBoard() {
    return device().process(sim::Simulator::kSpringBoard);
}

settingsapp::SettingsAppInput FuzzedHomeScreen::launchSettingsApp() {
    simulator_->launchSettingsApp();
    // Running due events lets the launch settle before input is handed out.
    device().runDue();
    return settingsapp::SettingsAppInput(device());
}

void FuzzedHomeScreen::writeFile(std::string_view devicePath, std::span<const std::uint8_t> bytes) {
    replaceFile(device().fileSystem().hostPath(devicePath),
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void FuzzedHomeScreen::postSettingsChanged() {
    // Posted from within the home screen's process; with no home screen nothing is posted, but due
    // events still run.
    if (device::Process* process = springBoard()) {
        device::ProcessScope scope(*process);
        notify::DarwinNotifyCenter::post(quillet::kSettingsChangedNotification);
    }
    device().runDue();
}

void FuzzedHomeScreen::tilt(std::span<const double> rates) {
    for (const double rate : rates) {
        // A missing home screen skips the sample, yet the clock still moves 10 ms, so six rates
        // always take 60 ms.
        if (device::Process* process = springBoard())
            motion::deliverGyroSample(*process, {0, rate, 0});
        wait(0.01);
    }
}

// Times add up: 0.6 s for the row, 10 ms per rate, 0.6 s after the click and 0.5 s after lifting,
// so six rates take 1.76 s.
void FuzzedHomeScreen::useTheRow(std::span<const double> tiltRates) {
    input_.fingerOn();
    wait(0.6);
    tilt(tiltRates);
    input_.click();
    wait(0.6);
    input_.fingerOff();
    wait(0.5);
}

void FuzzedHomeScreen::wait(double seconds) {
    device().runFor(seconds);
}

}  // namespace fuzz
