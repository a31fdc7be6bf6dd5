#pragma once

#include <filesystem>
#include <memory>

#include "platform/device/Device.h"

namespace sim {

struct SimulatorOptions {
    std::filesystem::path root;  // empty: a fresh temporary folder, removed at the end
    device::ScreenModel model = device::ScreenModel::iphone8;
    bool realTime = false;
};

// A simulated device with the system installed: the stand-ins register their
// classes in each process as it launches, and the overlay's classes are
// defined in the home screen and the Settings app.
class Simulator {
  public:
    static constexpr const char* kSpringBoard = "SpringBoard";
    static constexpr const char* kSettingsApp = "Preferences";

    explicit Simulator(SimulatorOptions options = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    device::Device& device() { return *device_; }
    // Starts the home screen, then the Settings app.
    device::Process& bootSpringBoard();
    device::Process& launchSettingsApp();

  private:
    std::filesystem::path root_;
    bool ownsRoot_ = false;
    std::unique_ptr<device::Device> device_;
};

}  // namespace sim
