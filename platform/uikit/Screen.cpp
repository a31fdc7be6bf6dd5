/*
 * Reads the screen geometry of the current process's device.
 */
#include "platform/uikit/Screen.h"

#include "platform/device/Device.h"

namespace uikit {

Screen Screen::main() {
    return Screen(device::Device::current().screen());
}

}  // namespace uikit
