/*
 * Finds the overlay's window among the SpringBoard process's windows and turns its row, selection,
 * style and state into the text scenarios print and compare. window() keeps the process and window
 * both as weak references and as raw pointers; peek() uses the raw pointers only while both weak
 * references live and the process still runs, and otherwise searches again.
 */
#include "sim/scenario/OverlayProbe.h"

#include <algorithm>
#include <cstdio>

#include "overlay/IndicatorView.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/uikit/Application.h"
#include "sim/Simulator.h"
#include "sim/scenario/ScenarioTokenizer.h"

namespace sim {

device::Process* OverlayProbe::springBoard() const {
    return device_.process(Simulator::kSpringBoard);
}

// The cached window serves while its process still runs; otherwise every SpringBoard window is
// searched inside a scope of that process, the first overlay is remembered, and nullptr comes back
// when SpringBoard is absent or has none.
std::shared_ptr<quillet::QLEWindow> OverlayProbe::window() {
    const std::shared_ptr<device::Process> known = process_.lock();
    if (known && known->isRunning()) {
        if (std::shared_ptr<quillet::QLEWindow> found = window_.lock())
            return found;
    }
    device::Process* process = springBoard();
    if (!process)
        return nullptr;
    device::ProcessScope scope(*process);
    for (const std::shared_ptr<uikit::Window>& each : uikit::Application::shared()->windows()) {
        if (auto overlay = std::dynamic_pointer_cast<quillet::QLEWindow>(each)) {
            process_ = process->shared_from_this();
            window_ = overlay;
            knownProcess_ = process;
            knownWindow_ = overlay.get();
            return overlay;
        }
    }
    return nullptr;
}

const quillet::QLEWindow* OverlayProbe::peek() {
    // Reads the raw pointers without locking the weak ones; the expired() checks keep them from
    // being used once their owners are gone.
    if (!process_.expired() && !window_.expired() && knownProcess_->isRunning())
        return knownWindow_;
    return window().get();
}

std::string OverlayProbe::nameOf(const quillet::IndicatorView& indicator) {
    std::string name = indicator.extensionName();
    // An indicator whose info holds a string bundleId is named with it after a colon, as
    // "Name:identifier".
    if (const std::string* bundleIdentifier = indicator.info()["bundleId"].asString())
        name += ":" + *bundleIdentifier;
    return name;
}

std::vector<std::string> OverlayProbe::namesOf(const quillet::QLEWindow::Row& row) {
    std::vector<std::string> names;
    for (const std::shared_ptr<quillet::IndicatorView>& indicator : row)
        names.push_back(nameOf(*indicator));
    return names;
}

std::string OverlayProbe::describe(const quillet::QLEWindow::Row& row,
                                   const std::shared_ptr<quillet::IndicatorView>& selected,
                                   bool withScales) {
    if (row.empty())
        return "(empty)";
    std::string text;
    for (const std::shared_ptr<quillet::IndicatorView>& indicator : row) {
        if (!text.empty())
            text += withScales ? "  " : " ";
        std::string entry = ScenarioTokenizer::written(nameOf(*indicator));
        // With scales, entries are two blanks apart and each carries its x scale to two places;
        // the selected one is bracketed, as "[A 1.00]".
        if (withScales) {
            char scale[32];
            std::snprintf(scale, sizeof scale, " %.2f", indicator->scale().x);
            entry += scale;
        }
        text += indicator == selected ? "[" + entry + "]" : entry;
    }
    return text;
}

std::string OverlayProbe::styleName(std::uint64_t style) {
    switch (style) {
        case quillet::QLEWindow::ControlStyleTilt:
            return "tilt";
        case quillet::QLEWindow::ControlStyleDrag:
            return "drag";
        case quillet::QLEWindow::ControlStyleTouch:
            return "touch";
        default:
            // A style with no name is printed as its number.
            return std::to_string(style);
    }
}

std::string OverlayProbe::stateName(const quillet::QLEWindow& window) {
    // Both flags at once get a name of their own, which no expect state choice matches.
    if (window.isPresenting() && window.isShowing())
        return "presenting and showing";
    if (window.isPresenting())
        return "presenting";
    return window.isShowing() ? "showing" : "down";
}

std::optional<std::size_t> OverlayProbe::selectedPosition(const quillet::QLEWindow& window) {
    const quillet::QLEWindow::Row& row = window.currentIndicators();
    const auto found = std::find(row.begin(), row.end(), window.currentSelectedIndicator());
    // Nothing selected, or a selection that is not in the current row, both give no position.
    if (!window.currentSelectedIndicator() || found == row.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - row.begin());
}

}  // namespace sim
