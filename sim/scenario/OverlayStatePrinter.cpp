/*
 * Builds the lines that `print` shows from a raw window pointer, or a single "no window" line when
 * there is none. The first line joins the state and style names from OverlayProbe with the sensor
 * and press flags. Then come the stacked rows, last one first, and the current row, each with
 * scales and the selected indicator bracketed by the probe. The last two lines hold the selection
 * cursor and three timers. All names come from OverlayProbe, so they read as checks and RowWatcher
 * print them.
 */
#include "sim/scenario/OverlayStatePrinter.h"

#include <cstdio>

#include "overlay/QLEWindow.h"
#include "platform/device/Timer.h"
#include "sim/scenario/OverlayProbe.h"

namespace sim {

namespace {

// Precision comes from the argument, so fixed(1.23456, 3) gives "1.235".
std::string fixed(double number, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, number);
    return text;
}

std::string flags(const quillet::QLEWindow& window) {
    std::string text = OverlayProbe::stateName(window);
    text += ", style " + OverlayProbe::styleName(window.controlStyle());
    text += window.sensorIsActive() ? ", sensor active" : ", sensor idle";
    // When a flag is off an empty string is appended, so the summary names only the flags that are
    // set.
    text += window.forceTouchIsDown() ? ", hard press down" : "";
    text += window.isPreformingAction() ? ", performing an action" : "";
    return text;
}

// The none index, as a cursor, is 2^64; -1 stands for none before a row's
// first selection.
std::string position(double cursor, int decimals) {
    // Any cursor at or above 2^63 reads as none. Otherwise it is printed fixed, e.g. 2.5 with 3
    // decimals gives "2.500".
    return cursor >= 0x1p63 || cursor < 0 ? "none" : fixed(cursor, decimals);
}

std::string timer(const char* name, const std::shared_ptr<device::Timer>& timer) {
    // A missing timer and an invalid one both print as "name -". A pending hold of 0.5 s prints
    // "hold pending (0.50 s)".
    if (!timer || !timer->isValid())
        return std::string(name) + " -";
    return std::string(name) + " pending (" + fixed(timer->interval(), 2) + " s)";
}

}  // namespace

std::vector<std::string> OverlayStatePrinter::describe(const quillet::QLEWindow* window) {
    if (!window)
        return {"overlay: no window"};
    std::vector<std::string> lines{"overlay: " + flags(*window)};
    const auto& stack = window->indicatorsStack();
    // Counting down prints the stack's last row first, numbered from 1: with two stacked rows the
    // lines read stack 2, stack 1, then row.
    for (std::size_t index = stack.size(); index-- > 0;) {
        lines.push_back(
            "  stack " + std::to_string(index + 1) + ": " +
            OverlayProbe::describe(stack[index], window->currentSelectedIndicator(), true));
    }
    lines.push_back("  row: " + OverlayProbe::describe(window->currentIndicators(),
                                                       window->currentSelectedIndicator(), true));
    // The cursor is shown to three decimals and the last selection as a whole number.
    lines.push_back("  cursor " + position(window->selectedIndicator(), 3) + ", last selected " +
                    position(window->lastSelectedIndicator(), 0));
    lines.push_back("  timers: " + timer("presentation", window->presentDelayTimer()) + ", " +
                    timer("hold", window->holdTimer()) + ", " +
                    timer("gesture", window->gestureTimer()));
    return lines;
}

}  // namespace sim
