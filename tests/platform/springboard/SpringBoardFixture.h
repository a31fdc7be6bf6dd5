#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/runtime/Object.h"
#include "platform/springboard/HomeScreenInput.h"
#include "tests/support/TemporaryFolder.h"

namespace springboard {

// A device whose processes are set up as the simulator sets them up (UIKit
// everywhere, the home screen's classes in SpringBoard only), with SpringBoard
// running; the test body runs inside it.
class SpringBoardFixture : public ::testing::Test {
  protected:
    SpringBoardFixture();
    ~SpringBoardFixture() override;

    // The system effects recorded so far, in order.
    std::vector<std::string> effects();
    // The shared application, as the system reaches it.
    static runtime::Id application();
    static runtime::Id switcher();
    // The identifiers of the switcher's layouts, read through the runtime.
    static std::vector<std::string> layoutIdentifiers();

    TemporaryFolder folder;
    device::Device device;
    device::Process& springBoard;
    device::ProcessScope scope;
    HomeScreenInput input;
};

}  // namespace springboard
