/*
 * Gives the SpringBoard selectors their behaviour: each reads or changes the process's
 * HomeScreenState and records the system effect by name. Launching also reaches beyond this
 * process: unless suspended it brings the app forward, then posts the start of a process for it on
 * the device's loop, skipping apps that already run.
 */
#include "platform/springboard/SpringBoard.h"

#include "platform/device/CallRecord.h"

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/device/System.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/springboard/InstalledApplication.h"

namespace springboard {

std::shared_ptr<SpringBoard> SpringBoard::shared() {
    // Empty when the process's application is of some other class.
    return std::dynamic_pointer_cast<SpringBoard>(uikit::Application::shared());
}

void SpringBoard::applicationDidFinishLaunching(const runtime::Id&) {
    device::recordEffect("system applicationDidFinishLaunching:");
}

bool SpringBoard::isLocked() const {
    return HomeScreenState::current().isLocked();
}

std::shared_ptr<InstalledApplication> SpringBoard::accessibilityFrontMostApplication() const {
    return HomeScreenState::current().frontmostApplication();
}

void SpringBoard::returnToHomescreenWithCompletion(std::function<void()> completion) {
    HomeScreenState::current().bringHomeScreenToFront();
    device::recordEffect("went home");
    // Sent to a later turn, so the completion runs after this call has returned, never inside it.
    if (completion)
        device::dispatchAsync(std::move(completion));
}

void SpringBoard::simulateLockButtonPress() {
    HomeScreenState::current().setLocked(true);
    device::recordEffect("pressed lock");
}

void SpringBoard::takeScreenshot() {
    device::recordEffect("took a screenshot");
}

void SpringBoard::handleGotoHomeScreenShortcut() {
    HomeScreenState::current().bringHomeScreenToFront();
    device::recordEffect("went home by shortcut");
}

void SpringBoard::bringUpSpotlight() {
    device::recordEffect("opened search");
}

void SpringBoard::launchApplicationWithIdentifier(std::string bundleIdentifier, bool suspended) {
    device::CallRecord::current().record("launchApplicationWithIdentifier:suspended:", {suspended});
    HomeScreenState& state = HomeScreenState::current();
    // Launched suspended, the app runs in the background and the screen stays
    // as it is.
    if (suspended ? !state.installedApplication(bundleIdentifier)
                  : !state.bringToFront(bundleIdentifier)) {
        return;
    }
    device::recordEffect("launched " + bundleIdentifier);
    startApplicationProcess(bundleIdentifier);
}

void SpringBoard::startApplicationProcess(const std::string& bundleIdentifier) {
    device::Device& device = device::Device::current();
    // A process with this bundle identifier means the app already runs; going on would start a
    // second one.
    for (device::Process* process : device.processes()) {
        if (process->bundleIdentifier() == bundleIdentifier)
            return;
    }
    const std::shared_ptr<InstalledApplication> installed =
        HomeScreenState::current().installedApplication(bundleIdentifier);
    // The app's process starts in a turn of its own, as the system's launch
    // does, outside the home screen's call.
    device.loop().post(nullptr, device.loop().now(),
                       [&device, name = installed->displayName(), bundleIdentifier] {
                           device.launch(name, bundleIdentifier);
                       });
}

}  // namespace springboard
