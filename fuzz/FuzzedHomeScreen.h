#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/ScratchFolder.h"
#include "platform/settingsapp/SettingsAppInput.h"
#include "platform/springboard/HomeScreenInput.h"
#include "sim/Simulator.h"

namespace device {
class Process;
}

namespace fuzz {

// The simulated device that a fuzzing process drives. It is made once, since
// a device (a folder, the layout copied in) costs more than many runs. A run
// goes from boot() to shutDown(), which ends every process: all state of the
// home screen, the library and the overlay window lives in its process, so
// only the clock and the files outlive a run, and whatever a run allocated
// is freed by its end, which lets the fuzzer tell a leak.
class FuzzedHomeScreen {
  public:
    static FuzzedHomeScreen& shared();
    ~FuzzedHomeScreen();
    FuzzedHomeScreen(const FuzzedHomeScreen&) = delete;
    FuzzedHomeScreen& operator=(const FuzzedHomeScreen&) = delete;

    // Starts the home screen as a freshly set-up device boots: the first-run
    // settings in place, Mail and Notes open and Notes in front. The clock
    // first moves on to a whole second, where wall time has the same spacing
    // and rounding as at every other whole second.
    void boot();
    void shutDown();

    device::Device& device() { return simulator_->device(); }
    springboard::HomeScreenInput& input() { return input_; }
    // The home screen's process, which a restart of the home screen replaces.
    device::Process* springBoard();
    const std::string& settingsPath() const { return settingsPath_; }

    // Starts the Settings app, showing its list of settings, beside the home
    // screen; a run's shutDown() ends it as well.
    settingsapp::SettingsAppInput launchSettingsApp();

    // Replaces the file at `devicePath` with `bytes` exactly, making its
    // folder when it has none.
    void writeFile(std::string_view devicePath, std::span<const std::uint8_t> bytes);
    // Posts the settings-changed notification, as a settings page does after
    // its write, and lets every observer run.
    void postSettingsChanged();
    // Rotation rates about the device's vertical axis, one gyroscope sample
    // each, 10 ms apart.
    void tilt(std::span<const double> rates);
    // A finger rests until the row shows, the device tilts at these rates, a
    // click runs the selected module, and the finger lifts.
    void useTheRow(std::span<const double> tiltRates);
    void wait(double seconds);

  private:
    FuzzedHomeScreen();

    // The device's folder; the simulator, made after it, ends before it goes.
    ScratchFolder root_;
    std::unique_ptr<sim::Simulator> simulator_;
    springboard::HomeScreenInput input_;
    std::string settingsPath_;
    std::string firstRunSettings_;
};

}  // namespace fuzz
