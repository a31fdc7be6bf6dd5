// While the row shows, the gyroscope delivers samples as fast as the device
// can; nearly all of them leave the selection where it is, so that path has
// to be cheap and must not touch the heap.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/AllocationCounter.h"
#include "overlay/QLEWindow.h"
#include "platform/device/Process.h"
#include "platform/foundation/PropertyList.h"
#include "sim/Simulator.h"

namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

// A row of five with the middle selected; samples of +-0.2 rad/s move the
// cursor by 0.0076 back and forth, never out of the middle's band.
void BM_TiltSampleInsideTheBand(benchmark::State& state) {
    sim::Simulator simulator;
    device::ProcessScope scope(simulator.bootSpringBoard());
    const Dictionary settings{
        {"modules", Array{"Back", "Switcher", "Home", "Lock", "Search"}},
        {"feedbackWhileScrolling", true},
        {"animationMultiplier", 1.0f},
        {"tiltMultiplier", 1.0f},
    };
    const auto path = simulator.device().fileSystem().hostPath(quillet::QLEWindow::settingsPath());
    if (!foundation::writePropertyListFile(Value(settings), path, true)) {
        state.SkipWithError("could not write the settings file");
        return;
    }
    const std::shared_ptr<quillet::QLEWindow> window = quillet::QLEWindow::sharedWindow();
    window->setHomeButtonState(1);
    simulator.device().runFor(5);
    if (!window->isShowing() || window->currentIndicators().size() != 5 ||
        window->lastSelectedIndicator() != 2.0) {
        state.SkipWithError("the row did not come up with the middle selected");
        return;
    }

    const std::size_t allocationsBefore = heapAllocationCount();
    std::size_t samples = 0;
    for (auto _ : state) {
        window->tiltSample(samples++ % 2 == 0 ? 0.2 : -0.2);
        benchmark::DoNotOptimize(window->selectedIndicator());
    }
    state.counters["allocations_per_sample"] =
        static_cast<double>(heapAllocationCount() - allocationsBefore) /
        static_cast<double>(samples);
    if (window->lastSelectedIndicator() != 2.0)
        state.SkipWithError("a sample changed the selection");
}
BENCHMARK(BM_TiltSampleInsideTheBand);

}  // namespace
