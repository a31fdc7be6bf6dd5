#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace device {
class Device;
class Process;
}  // namespace device

namespace apps {

// What a person does inside the app in front, for the simulator and tests.
// Each input acts inside that app's process, then runs the device's events due
// at the present time. With the home screen in front, or no process for the
// app, inputs do nothing and the read-out is empty.
class AppInput {
  public:
    explicit AppInput(device::Device& device);

    // Pushes a screen titled `title` on the navigation stack of the top
    // screen; false, pushing nothing, when that screen is in no stack (a
    // plain presented screen). Always true with no app in front.
    bool push(const std::string& title);
    // Presents a plain screen.
    void present(const std::string& title);
    // Presents a navigation controller holding one screen.
    void presentNavigation(const std::string& title);
    // The key window's root becomes a tab bar controller with one navigation
    // controller per title, each holding one screen of that title; the first
    // tab is selected.
    void showTabs(const std::vector<std::string>& titles);
    // Selects a tab of the tab bar controller at the key window's root, as
    // UIKit does also while a screen is presented over it.
    void selectTab(std::size_t index);
    // How many tabs that tab bar controller has; nothing without one.
    std::optional<std::size_t> tabCount() const;

    // The title of the front app's top screen.
    std::optional<std::string> topScreenTitle() const;
    // That title when the top screen is presented (or in a presented stack)
    // over the app's own screens; nothing otherwise.
    std::optional<std::string> presentedScreenTitle() const;
    // The front app's process.
    device::Process* frontProcess() const;

  private:
    void act(const std::function<void()>& action);
    // Runs `action` inside the front app's process; false without one.
    bool inFrontApp(const std::function<void()>& action) const;

    device::Device& device_;
};

}  // namespace apps
