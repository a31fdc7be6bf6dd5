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
    // The same window without taking a share of it, for a look that ends
    // before the device runs again; asked after every instant, so the usual
    // answer costs no more than a few loads.
    const quillet::QLEWindow* peek();

    // "Back", or "QuickSwitchApp:com.example.mail" for an indicator whose
    // info names an app.
    static std::string nameOf(const quillet::IndicatorView& indicator);
    static std::vector<std::string> namesOf(const quillet::QLEWindow::Row& row);
    // The row's names left to right, each with its scale when asked, the
    // selected one in brackets; "(empty)".
    static std::string describe(const quillet::QLEWindow::Row& row,
                                const std::shared_ptr<quillet::IndicatorView>& selected,
                                bool withScales = false);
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
    std::weak_ptr<device::Process> process_;
    std::weak_ptr<quillet::QLEWindow> window_;
    // The same two, valid while neither weak pointer has expired.
    const device::Process* knownProcess_ = nullptr;
    quillet::QLEWindow* knownWindow_ = nullptr;
};

}  // namespace sim
