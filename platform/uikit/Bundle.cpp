/*
 * Builds the main bundle from the current process's bundle identifier.
 */
#include "platform/uikit/Bundle.h"

#include "platform/device/Process.h"

namespace uikit {

Bundle Bundle::mainBundle() {
    return Bundle(device::Process::current().bundleIdentifier());
}

}  // namespace uikit
