/*
 * Times one frame of the spring engine driving ten springs on five views, and reports the heap
 * allocations per frame. Each iteration may retarget every spring, then runs the device loop to
 * the next frame time. It then compares each view with how that view was shown a frame before. If
 * a view stood still, or the engine no longer holds ten springs, the run ends with an error.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/FigureGoal.h"
#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/spring/SpringAnimation.h"
#include "platform/spring/SpringEngine.h"
#include "platform/uikit/View.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// The scale and the centre of one indicator, as the screen shows them.
struct Shown {
    uikit::Scale scale;
    uikit::Point center;

    static Shown of(const uikit::View& view) { return {view.scale(), view.center()}; }
    // All four numbers must differ from the previous frame's. A view whose scale changed but whose
    // centre x did not counts as still.
    bool movedFrom(const Shown& before) const {
        return scale.x != before.scale.x && scale.y != before.scale.y &&
               center.x != before.center.x && center.y != before.center.y;
    }
};

// One frame of the overlay's row of five indicators: a scale and a centre
// spring each, ten in all, kept moving by new targets every 10 frames. Every
// frame has to move every indicator in both properties, so a frame that does
// nothing cannot pass.
void BM_SpringFrameOfTenSprings(benchmark::State& state) {
    TemporaryFolder folder;
    device::Device device{device::DeviceOptions{folder.path()}};
    device::Process& springBoard = device.launch("SpringBoard", "com.apple.springboard");
    device::ProcessScope scope(springBoard);
    spring::SpringEngine& engine = spring::SpringEngine::current();

    std::array<std::shared_ptr<uikit::View>, 5> views;
    std::array<std::shared_ptr<spring::SpringAnimation>, 10> springs;
    for (std::size_t index = 0; index < views.size(); ++index) {
        views[index] = std::make_shared<uikit::View>();
        // Indicator i starts at x = 60i, and its centre spring aims 30 to the right and at y 400.
        // Index 2 goes from (120, 100) toward (150, 400).
        views[index]->setCenter({60.0 * static_cast<double>(index), 100});
        auto scale = std::make_shared<spring::SpringAnimation>(spring::Property::scale);
        scale->setTarget({1.3, 1.3});
        auto center = std::make_shared<spring::SpringAnimation>(spring::Property::center);
        center->setTarget({60.0 * static_cast<double>(index) + 30, 400});
        engine.add(views[index], "springAnimation", scale);
        engine.add(views[index], "upAnimation", center);
        springs[2 * index] = scale;
        springs[2 * index + 1] = center;
    }

    // Warms the event queue up to its working size.
    device.loop().runUntil(device.loop().nextFrameTime());
    std::array<Shown, 5> shown;
    for (std::size_t index = 0; index < views.size(); ++index)
        shown[index] = Shown::of(*views[index]);
    // Taken after the warm-up frame, so the allocations that grow the queue stay out of the
    // per-frame figure.
    const std::size_t allocationsBefore = heapAllocationCount();
    std::size_t frames = 0;
    std::size_t stillIndicators = 0;
    for (auto _ : state) {
        if (++frames % 10 == 0) {
            // The sign flips every ten frames. At frame 10 it is -1, so index 1 aims at scale 0.7
            // and centre (30, 100). At frame 20 it is +1, aiming at 1.3 and (90, 700).
            const double sign = (frames / 10) % 2 == 0 ? 1 : -1;
            for (std::size_t index = 0; index < views.size(); ++index) {
                const double x = 60.0 * static_cast<double>(index);
                springs[2 * index]->setTarget({1 + sign * 0.3, 1 + sign * 0.3});
                springs[2 * index + 1]->setTarget({x + sign * 30, 400 + sign * 300});
            }
        }
        device.loop().runUntil(device.loop().nextFrameTime());
        for (std::size_t index = 0; index < views.size(); ++index) {
            const Shown now = Shown::of(*views[index]);
            // The comparison is with the previous frame, not the start, so each single frame must
            // move every view.
            stillIndicators += now.movedFrom(shown[index]) ? 0 : 1;
            shown[index] = now;
        }
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(heapAllocationCount() - allocationsBefore) /
        static_cast<double>(frames);
    if (stillIndicators > 0)
        state.SkipWithError("a frame left an indicator where it was");
    else if (engine.animationCount() != springs.size())
        state.SkipWithError("a spring settled, so frames were not all of ten springs");
    reportTimeGoal(state, "spring frame, row of five (ten springs)", 1000);
}
BENCHMARK(BM_SpringFrameOfTenSprings);

}  // namespace
