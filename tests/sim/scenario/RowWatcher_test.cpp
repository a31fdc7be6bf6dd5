/*
 * Boots a simulated SpringBoard, shows two rows of actions in the shared overlay window and checks
 * what RowWatcher writes. It writes the first row when it appears, then the earlier row as "stack
 * 1" above the new one once a row is stacked on it, and nothing for an observe that finds no
 * change.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "overlay/QLEWindow.h"
#include "platform/device/Process.h"
#include "sim/Simulator.h"
#include "sim/scenario/OverlayProbe.h"
#include "sim/scenario/RowWatcher.h"

namespace sim {
namespace {

TEST(RowWatcherTest, StackedRowsArePrintedAboveTheCurrentOneOnlyWhenTheyChange) {
    Simulator simulator;
    device::ProcessScope scope(simulator.bootSpringBoard());
    OverlayProbe probe(simulator.device());
    std::ostringstream out;
    RowWatcher watcher(simulator.device(), probe, out);
    const std::shared_ptr<quillet::QLEWindow> window = probe.window();
    // The probe sees the very window that the overlay shares.
    ASSERT_EQ(window, quillet::QLEWindow::sharedWindow());

    window->presentActions({std::string("Back"), std::string("Home")}, false);
    watcher.observe();
    window->presentActions({std::string("Lock")}, true);
    watcher.observe();
    // Nothing has changed since the last observe, so nothing is printed.
    watcher.observe();
    EXPECT_EQ(out.str(),
              "[   0.000] quillet-sim  row: Back Home\n"
              "[   0.000] quillet-sim  stack 1: Back Home\n"
              "[   0.000] quillet-sim  row:     Lock\n");
}

}  // namespace
}  // namespace sim
