// Every settings change the home screen notices reads the whole settings file
// again, so a read has to stay cheap.

#include <benchmark/benchmark.h>

#include "overlay/QLEWindow.h"
#include "platform/device/Process.h"
#include "platform/foundation/PropertyList.h"
#include "sim/Simulator.h"

namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

// The six keys a first run writes.
Dictionary firstRunSettings() {
    return Dictionary{
        {"modules", Array{"Back", "Switcher", "Home", "QuickSwitch", "Respring"}},
        {"feedbackWhileScrolling", true},
        {"feedbackOnPress", true},
        {"feedbackOnRelease", true},
        {"animationMultiplier", 1.0f},
        {"tiltMultiplier", 1.0f},
    };
}

void BM_GetSettings(benchmark::State& state) {
    sim::Simulator simulator;
    device::ProcessScope scope(simulator.bootSpringBoard());
    const Dictionary settings = firstRunSettings();
    const auto path = simulator.device().fileSystem().hostPath(quillet::QLEWindow::settingsPath());
    if (!foundation::writePropertyListFile(Value(settings), path, true)) {
        state.SkipWithError("could not write the settings file");
        return;
    }
    if (quillet::QLEWindow::getSettings()->size() != settings.size()) {
        state.SkipWithError("the settings file did not read back");
        return;
    }
    for (auto _ : state) {
        quillet::QLEWindow::Settings read = quillet::QLEWindow::getSettings();
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_GetSettings);

}  // namespace
