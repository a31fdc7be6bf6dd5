#include "platform/springboard/SavedHomeScreen.h"

#include "platform/device/DeviceLocal.h"

namespace springboard {

namespace {

const device::DeviceLocal<SavedHomeScreen> deviceHomeScreen;

}  // namespace

SavedHomeScreen& SavedHomeScreen::current() {
    return deviceHomeScreen.get();
}

SavedHomeScreen& SavedHomeScreen::of(device::Device& device) {
    return deviceHomeScreen.in(device);
}

}  // namespace springboard
