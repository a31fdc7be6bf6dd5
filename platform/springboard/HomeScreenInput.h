#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace device {
class Device;
class Process;
}  // namespace device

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
    void installApp(std::string bundleIdentifier, std::string displayName, bool visible = true);
    // As launchApplicationWithIdentifier:suspended:.
    void launch(std::string bundleIdentifier);
    // As _returnToHomescreenWithCompletion: with no completion.
    void goHome();

    // Nothing while the home screen is in front.
    std::optional<std::string> frontmostBundleIdentifier() const;
    bool isLocked() const;
    // The identifiers in the switcher's layouts, most recent first.
    std::vector<std::string> appLayoutIdentifiers() const;
    std::size_t wantedAssertionCount() const;

  private:
    device::Process* springBoard() const;
    void act(const std::function<void()>& action);

    device::Device& device_;
};

}  // namespace springboard
