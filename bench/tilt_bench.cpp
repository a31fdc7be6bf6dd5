// While the row shows, the gyroscope delivers samples as fast as the device
// can; nearly all of them leave the selection where it is, so that path has
// to be cheap and must not touch the heap.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>

#include "bench/AllocationCounter.h"
#include "bench/BootedHomeScreen.h"
#include "bench/FigureGoal.h"
#include "platform/motion/GyroFeed.h"

namespace {

using foundation::Array;
using foundation::Dictionary;

Dictionary rowOfFive(float tiltMultiplier) {
    return Dictionary{
        {"modules", Array{"Back", "Switcher", "Home", "Lock", "Search"}},
        {"feedbackWhileScrolling", true},
        {"animationMultiplier", 1.0f},
        {"tiltMultiplier", tiltMultiplier},
        {"invertTilt", false},
    };
}

// The handler alone: samples of +-0.2 rad/s move the cursor by 0.0076 back
// and forth, never out of the middle's band.
void BM_TiltSampleInTheHandler(benchmark::State& state) {
    BootedHomeScreen home(rowOfFive(1.0f));
    if (!home.bringRowUp()) {
        state.SkipWithError("the row did not come up with the middle selected");
        return;
    }
    const std::shared_ptr<quillet::QLEWindow> window = home.window();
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
BENCHMARK(BM_TiltSampleInTheHandler);

// From the gyroscope through the home screen's main queue into the handler.
// A multiplier this small moves the cursor by about 4e-9 a sample (0.1 rad/s
// times the window's 0.038 per rad/s times the multiplier), so even a long
// run stays well inside the middle's band, while the distance the cursor
// went shows that the samples arrived.
void BM_TiltSampleEndToEnd(benchmark::State& state) {
    constexpr float kMultiplier = 1e-6f;
    constexpr double kStep = 0.1 * 0.038 * static_cast<double>(kMultiplier);
    BootedHomeScreen home(rowOfFive(kMultiplier));
    if (!home.bringRowUp()) {
        state.SkipWithError("the row did not come up with the middle selected");
        return;
    }
    const std::shared_ptr<quillet::QLEWindow> window = home.window();
    device::Device& device = home.device();
    device::Process& springBoard = home.springBoard();
    const motion::RotationRate rate{0, -0.1, 0};
    // Warms the feed's queue up to its working size.
    motion::deliverGyroSample(springBoard, rate);
    device.runDue();
    const double cursorBefore = window->selectedIndicator();
    const std::size_t allocationsBefore = heapAllocationCount();
    std::size_t samples = 0;
    for (auto _ : state) {
        motion::deliverGyroSample(springBoard, rate);
        device.runDue();
        ++samples;
    }
    state.counters["allocations_per_sample"] =
        static_cast<double>(heapAllocationCount() - allocationsBefore) /
        static_cast<double>(samples);
    const double moved = window->selectedIndicator() - cursorBefore;
    const double expected = static_cast<double>(samples) * kStep;
    if (!(std::fabs(moved - expected) <= 1e-4 * expected))
        state.SkipWithError("the samples did not move the cursor as far as they should");
    else if (window->lastSelectedIndicator() != 2.0)
        state.SkipWithError("a sample changed the selection");
    reportTimeGoal(state, "tilt sample, end to end", 50);
    reportCounterGoal(state, "allocations_per_sample", Bound::atMost, 0);
}
BENCHMARK(BM_TiltSampleEndToEnd);

}  // namespace
