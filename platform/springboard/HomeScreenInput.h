#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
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
//
// An input in parts (a press and its release, a finger on the sensor and its
// lift, a swipe) belongs to the home screen that took its first part: should
// that one end in between, the rest is lost with it and never reaches the one
// that starts after it. One whose first part no home screen took is lost whole.
class HomeScreenInput {
  public:
    // What became of an input.
    enum class Reach {
        // The home screen that runs took it.
        delivered,
        // No home screen runs (one is restarting): the input is lost, as a
        // person's would be.
        noHomeScreen,
        // The home screen that took the input's first part has ended since:
        // the rest is lost.
        homeScreenEnded,
        // No home screen ran to take the input's first part: the rest is lost
        // with it, though one may run now.
        beganWithoutHomeScreen,
    };

    explicit HomeScreenInput(device::Device& device);

    Reach fingerOn();
    Reach fingerOff();
    // Any event number, to every observer of the sensor.
    Reach sensorEvent(std::uint64_t event);
    // The lock is the device's: without a home screen running, the one that
    // starts next finds it.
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
    // A press whose call ends the home screen loses the calls after it.
    Reach click();
    Reach doubleClick();
    // The double click's calls, then the third press's.
    Reach tripleClick();
    // Press, then release `seconds` later; the long press comes at 0.5 s
    // when the hold lasts that long.
    Reach hold(double seconds);
    // The light double tap on the button.
    Reach doubleTap();
    Reach buttonDown();
    Reach buttonUp();

    // A swipe up from the bottom edge: the control centre's grabber on a
    // device with a home button, the home indicator's switcher gesture on one
    // without. Points are in screen coordinates; the touch's location in its
    // view is that point.
    Reach swipeBegin(uikit::Point point);
    Reach swipeMove(uikit::Point point, double force = 0);
    Reach swipeEnd();
    Reach swipeCancel();

    // Nothing while the home screen is in front.
    std::optional<std::string> frontmostBundleIdentifier() const;
    bool isLocked() const;
    // The identifiers in the switcher's layouts, most recent first.
    std::vector<std::string> appLayoutIdentifiers() const;
    std::size_t wantedAssertionCount() const;

  private:
    // Where an input in parts began.
    struct Origin {
        // The process identifier of the home screen that took its first part;
        // none when no home screen ran.
        std::optional<int> homeScreen;
    };
    // A swipe under way; one that no home screen took has only its origin.
    struct Swipe {
        std::shared_ptr<uikit::Touch> touch;
        uikit::Point start;
        double startTime = 0;
        runtime::Id gesture;
        Origin origin;
    };

    device::Process* springBoard() const;
    void setLocked(bool locked);
    // The process identifier of the home screen that runs.
    std::optional<int> runningHomeScreen() const;
    // Runs `action` inside the home screen that runs, then what it made due;
    // given the origin of the input it is a part of, only when the home screen
    // that took its first part runs.
    Reach act(const std::function<void()>& action, std::optional<Origin> origin = std::nullopt);
    // What an input that asks nothing of the home screen comes to.
    Reach idle() const;
    // Sends home-button methods in turn, each with a new event object, to the
    // home screen that took the press, running what each made due; stops at
    // the first that reaches none. The first method of a press goes to the
    // home screen that runs, or to none, and the press is that one's.
    Reach sendButtons(std::initializer_list<const char*> selectors);
    Reach sendDoubleClick();
    // A new press, whose first method is still to be sent; its end forgets it.
    void beginPress();
    Reach endPress(Reach reach);
    Reach sendGrabber(const char* selector);
    Reach sendFluidSwitcher(const char* selector, bool endsTransaction = false);
    Reach endSwipe(bool cancelled);

    device::Device& device_;
    std::optional<Swipe> swipe_;
    // Where the button's press and the finger on the sensor began, while they
    // last.
    std::optional<Origin> buttonPressedOn_;
    std::optional<Origin> fingerLandedOn_;
};

}  // namespace springboard
