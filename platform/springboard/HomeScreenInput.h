#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/uikit/Geometry.h"

namespace device {
class Device;
class Process;
}  // namespace device

namespace uikit {
class Touch;
class View;
}  // namespace uikit

namespace springboard {

// What happens to the device from outside (a finger on the sensor, a tap on
// an icon) and what the home screen shows, for the simulator and tests. Each
// input acts inside the SpringBoard process, then runs the device's events due
// at the present time. Without a SpringBoard process, inputs do nothing and
// read-outs are empty.
class HomeScreenInput {
  public:
    explicit HomeScreenInput(device::Device& device);

    void fingerOn();
    void fingerOff();
    // Any event number, to every observer of the sensor.
    void sensorEvent(std::uint64_t event);
    void lock();
    void unlock();
    // Installed apps are the device's: without a home screen running, the app
    // is recorded for the one that starts next.
    void installApp(std::string bundleIdentifier, std::string displayName, bool visible = true);
    // As launchApplicationWithIdentifier:suspended:.
    void launch(std::string bundleIdentifier);
    // As _returnToHomescreenWithCompletion: with no completion.
    void goHome();

    // The home button, as the home screen receives it: each call is sent by
    // selector to its SBHomeHardwareButton, and the events each call makes due
    // at the present instant run before the next call.
    void click();
    void doubleClick();
    // The double click's calls, then the third press's.
    void tripleClick();
    // Press, then release `seconds` later; the long press comes at 0.5 s
    // when the hold lasts that long.
    void hold(double seconds);
    // The light double tap on the button.
    void doubleTap();
    void buttonDown();
    void buttonUp();

    // A swipe up from the bottom edge: the control centre's grabber on a
    // device with a home button, the home indicator's switcher gesture on one
    // without. Points are in screen coordinates; the touch's location in its
    // view is that point.
    void swipeBegin(uikit::Point point);
    void swipeMove(uikit::Point point, double force = 0);
    void swipeEnd();
    void swipeCancel();

    // Nothing while the home screen is in front.
    std::optional<std::string> frontmostBundleIdentifier() const;
    bool isLocked() const;
    // The identifiers in the switcher's layouts, most recent first.
    std::vector<std::string> appLayoutIdentifiers() const;
    std::size_t wantedAssertionCount() const;

  private:
    struct Swipe {
        std::shared_ptr<uikit::Touch> touch;
        uikit::Point start;
        double startTime = 0;
        runtime::Id gesture;
    };

    device::Process* springBoard() const;
    void act(const std::function<void()>& action);
    // Sends a home-button method with a new event object, then runs what it
    // made due.
    void sendButton(const char* selector);
    void sendGrabber(const char* selector);
    void sendFluidSwitcher(const char* selector, bool endsTransaction = false);
    void endSwipe(bool cancelled);

    device::Device& device_;
    std::optional<Swipe> swipe_;
};

}  // namespace springboard
