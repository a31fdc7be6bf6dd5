/*
 * Keeps the timeline's row lines in step with the overlay at little cost per instant. observe
 * first builds a pointer signature from the probe's peek. Only when that signature differs does it
 * build text through a shared window. Only when the text differs from what was printed last does
 * it write the lines, stamped with the loop's time, and call the change observer. The signature
 * and the printed lines are kept apart, so a pointer change that reads the same prints nothing.
 */
#include "sim/scenario/RowWatcher.h"

#include "overlay/QLEWindow.h"
#include "platform/device/Device.h"
#include "sim/scenario/OverlayProbe.h"
#include "sim/scenario/Timeline.h"

namespace sim {

RowWatcher::RowWatcher(device::Device& device, OverlayProbe& probe, std::ostream& out)
    : device_(device), probe_(probe), out_(out), printed_{"row: (empty)"} {}

void RowWatcher::observe() {
    if (!signatureChanged())
        return;
    std::vector<std::string> lines = describeRows();
    // New pointers can read the same, e.g. an indicator replaced by one of the same name. Nothing
    // prints then, though signature_ already holds the new pointers.
    if (lines == printed_)
        return;
    for (const std::string& line : lines)
        out_ << noteLine(device_.loop().now(), line) << '\n';
    printed_ = std::move(lines);
    if (changeObserver_)
        changeObserver_();
}

bool RowWatcher::signatureChanged() {
    // clear keeps scratch_'s capacity, so building the signature each instant need not allocate.
    scratch_.clear();
    const quillet::QLEWindow* window = probe_.peek();
    // The window pointer goes in first, so a new window with the same rows still counts as a
    // change.
    scratch_.push_back(window);
    if (window) {
        scratch_.push_back(window->currentSelectedIndicator().get());
        // A null between rows keeps [a][b c] apart from [a b][c].
        for (const quillet::QLEWindow::Row& row : window->indicatorsStack()) {
            for (const auto& indicator : row)
                scratch_.push_back(indicator.get());
            scratch_.push_back(nullptr);
        }
        for (const auto& indicator : window->currentIndicators())
            scratch_.push_back(indicator.get());
    }
    if (scratch_ == signature_)
        return false;
    // Swapping hands the old signature's buffer to scratch_ for the next call.
    signature_.swap(scratch_);
    return true;
}

std::vector<std::string> RowWatcher::describeRows() {
    const std::shared_ptr<quillet::QLEWindow> window = probe_.window();
    if (!window)
        return {"row: (empty)"};
    const std::vector<quillet::QLEWindow::Row>& stack = window->indicatorsStack();
    // "row:     " is as wide as "stack 1: ", so with stacked rows the current row lines up under
    // them.
    const std::string rowLabel = stack.empty() ? "row: " : "row:     ";
    std::vector<std::string> lines;
    // The first row of the stack sits just above the current one.
    for (std::size_t index = stack.size(); index-- > 0;) {
        lines.push_back("stack " + std::to_string(index + 1) + ": " +
                        OverlayProbe::describe(stack[index], window->currentSelectedIndicator()));
    }
    lines.push_back(rowLabel + OverlayProbe::describe(window->currentIndicators(),
                                                      window->currentSelectedIndicator()));
    return lines;
}

}  // namespace sim
