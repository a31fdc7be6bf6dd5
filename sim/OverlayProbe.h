#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "overlay/QLEWindow.h"

namespace device {
class Device;
class Process;
}  // namespace device

namespace quillet {
class IndicatorView;
}

namespace sim {

// Reads the home screen's overlay window from outside, as the simulator's
// checks, timeline and pictures see it. It never makes the window: before
// the home screen has launched, or when the window could not be made, there
// is none.
class OverlayProbe {
  public:
    explicit OverlayProbe(device::Device& device) : device_(device) {}

    device::Process* springBoard() const;
    std::shared_ptr<quillet::QLEWindow> window();

    // "Back", or "QuickSwitchApp:com.example.mail" for an indicator whose
    // info names an app.
    static std::string nameOf(const quillet::IndicatorView& indicator);
    static std::vector<std::string> namesOf(const quillet::QLEWindow::Row& row);
    // The row's names left to right, the selected one in brackets; "(empty)".
    static std::string describe(const quillet::QLEWindow::Row& row,
                                const std::shared_ptr<quillet::IndicatorView>& selected);
    // "tilt", "drag" or "touch".
    static std::string styleName(std::uint64_t style);
    // "down", "presenting", "showing", or "presenting and showing".
    static std::string stateName(const quillet::QLEWindow& window);
    // The position of the selected indicator in the current row.
    static std::optional<std::size_t> selectedPosition(const quillet::QLEWindow& window);

  private:
    device::Device& device_;
    // The window found last, and the home screen process it belongs to: a
    // home screen that starts again has a new one.
    int processIdentifier_ = -1;
    std::weak_ptr<quillet::QLEWindow> window_;
};

}  // namespace sim
