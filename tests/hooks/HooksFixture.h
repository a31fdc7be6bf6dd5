#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"
#include "platform/device/Process.h"
#include "platform/foundation/Value.h"
#include "platform/springboard/HomeScreenInput.h"
#include "sim/Simulator.h"

namespace quillet {

// A device with the library installed. Settings can be written before the
// home screen boots; the test body then runs inside the home screen.
class HooksFixture : public ::testing::Test {
  protected:
    explicit HooksFixture(device::ScreenModel model = device::ScreenModel::iphone8);
    ~HooksFixture() override;

  public:
    device::Device& device() { return simulator.device(); }
    void writeSettings(const foundation::Dictionary& settings);
    // Boots the home screen (the library loads and its launch hook runs) and
    // enters its process.
    void boot();
    // The window the launch hook keeps for the hooks.
    std::shared_ptr<QLEWindow> window();
    // Rests a finger on the sensor until the row shows.
    void bringRowUp();
    void postSettingsChanged();
    // The system's own implementations of hookable methods that ran since
    // the last call, in order, without the "system " prefix.
    std::vector<std::string> takeSystemCalls();
    // Every effect so far other than those traces.
    std::vector<std::string> effects();
    std::size_t logCount(std::string_view text) { return device().log().count(text); }

    sim::Simulator simulator;
    springboard::HomeScreenInput input;
    std::unique_ptr<device::ProcessScope> scope;

  private:
    std::size_t seen_ = 0;
};

}  // namespace quillet
