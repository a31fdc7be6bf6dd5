#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "overlay/QLEWindow.h"
#include "platform/device/Process.h"
#include "platform/foundation/Value.h"
#include "platform/springboard/HomeScreenInput.h"
#include "sim/Simulator.h"

namespace quillet {

// A fresh device with the system installed and the home screen running; the
// test body runs inside the home screen's process.
class OverlayFixture : public ::testing::Test {
  protected:
    OverlayFixture();
    ~OverlayFixture() override;

    device::Device& device() { return simulator.device(); }
    // Writes the settings file whole (nothing else is in it).
    void writeSettings(const foundation::Dictionary& settings);
    // Defines module classes "QLE<name>Extension" that are plain indicators.
    void defineTestModules(const std::vector<std::string>& names);
    // The window of this process, made with the settings as they are now.
    std::shared_ptr<QLEWindow> window();
    // A fingerprint sensor event (1 finger on, 0 finger off) from the home
    // screen's sensor, run to the present time.
    void sensorEvent(std::uint64_t event);
    std::size_t logCount(std::string_view text);
    bool logged(std::string_view text) { return logCount(text) > 0; }
    // The lines logged so far, in order.
    std::vector<std::string> logLines();

    sim::Simulator simulator;
    device::Process& springBoard;
    device::ProcessScope scope;
    springboard::HomeScreenInput input;
};

}  // namespace quillet
