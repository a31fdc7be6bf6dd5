#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/uikit/View.h"
#include "tests/support/TemporaryFolder.h"

namespace uikit {

// A device with one launched process, current for the test, whose runtime
// knows this framework's classes.
class UIKitFixture : public ::testing::Test {
  protected:
    void SetUp() override { start(device::ScreenModel::iphone8); }
    void TearDown() override;

    // Replaces the device with a fresh one of `model`.
    void start(device::ScreenModel model);

    device::Device& device() { return *device_; }
    device::Process& process() { return *process_; }

    // A plain view allocated through the runtime, with a frame.
    static std::shared_ptr<View> makeView(Rect frame);

  private:
    TemporaryFolder folder_;
    std::unique_ptr<device::ProcessScope> scope_;
    std::unique_ptr<device::Device> device_;
    device::Process* process_ = nullptr;
};

}  // namespace uikit
