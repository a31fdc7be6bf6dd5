#pragma once

#include <memory>

#include "overlay/QLEWindow.h"
#include "platform/device/Process.h"
#include "platform/foundation/Value.h"
#include "platform/springboard/HomeScreenInput.h"
#include "sim/Simulator.h"

// A simulated device with the system installed whose home screen booted with
// a given settings file; the benchmark body runs inside the home screen.
class BootedHomeScreen {
  public:
    explicit BootedHomeScreen(const foundation::Dictionary& settings);
    BootedHomeScreen(const BootedHomeScreen&) = delete;
    BootedHomeScreen& operator=(const BootedHomeScreen&) = delete;

    device::Device& device() { return simulator_.device(); }
    device::Process& springBoard() { return springBoard_; }
    std::shared_ptr<quillet::QLEWindow> window() const;

    // Rests a finger on the sensor until the row shows with its middle
    // selected; false when it did not come up so.
    bool bringRowUp();

  private:
    sim::Simulator simulator_;
    device::Process& springBoard_;
    device::ProcessScope scope_;
    springboard::HomeScreenInput input_;
};
