#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <memory>

#include "bench/AllocationCounter.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/spring/SpringAnimation.h"
#include "platform/spring/SpringEngine.h"
#include "platform/uikit/View.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// One frame of the overlay's row of five indicators: a scale and a centre
// spring each, ten in all, kept moving by new targets every 10 frames.
void BM_SpringFrameOfTenSprings(benchmark::State& state) {
    TemporaryFolder folder;
    device::Device device{device::DeviceOptions{folder.path()}};
    device::Process& springBoard = device.launch("SpringBoard", "com.apple.springboard");
    device::ProcessScope scope(springBoard);
    spring::SpringEngine& engine = spring::SpringEngine::current();

    std::array<std::shared_ptr<spring::SpringAnimation>, 10> springs;
    for (std::size_t index = 0; index < 5; ++index) {
        auto view = std::make_shared<uikit::View>();
        auto scale = std::make_shared<spring::SpringAnimation>(spring::Property::scale);
        scale->setTarget({1.3, 1.3});
        auto center = std::make_shared<spring::SpringAnimation>(spring::Property::center);
        center->setTarget({60.0 * index, 400});
        engine.add(view, "springAnimation", scale);
        engine.add(view, "upAnimation", center);
        springs[2 * index] = scale;
        springs[2 * index + 1] = center;
    }

    // Warms the event queue up to its working size.
    device.loop().runUntil(device.loop().nextFrameTime());
    const std::size_t allocationsBefore = heapAllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        if (++frames % 10 == 0) {
            const double sign = (frames / 10) % 2 == 0 ? 1 : -1;
            for (std::size_t index = 0; index < 5; ++index) {
                springs[2 * index]->setTarget({1 + sign * 0.3, 1 + sign * 0.3});
                springs[2 * index + 1]->setTarget({60.0 * index, 400 + sign * 300});
            }
        }
        device.loop().runUntil(device.loop().nextFrameTime());
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(heapAllocationCount() - allocationsBefore) /
        static_cast<double>(frames);
    if (engine.animationCount() != springs.size())
        state.SkipWithError("a spring settled, so frames were not all of ten springs");
}

BENCHMARK(BM_SpringFrameOfTenSprings);

}  // namespace
