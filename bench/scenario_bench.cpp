// A minute of scenario with the row up and the gyroscope at 100 Hz: the
// clock jumps from event to event, so it should play at least 10,000 times
// faster than real time. Reported as `times_real_time`.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/ScenarioSpeed.h"

namespace {

constexpr int kScenarioSeconds = 60;

// Boot, rest a finger, then tilt right and left for a minute: 6,000 samples,
// the selection sweeping across the row all the while.
std::string minuteOfTilting() {
    std::string text =
        "boot\n"
        "file set modules [Back, Switcher, Home, Lock, Search]\n"
        "notify com.kestro.Quillet/prefsChanged\n"
        "finger on\n"
        "wait 1\n";
    for (int second = 1; second < kScenarioSeconds; ++second)
        text += "tilt -2 0.5\ntilt 2 0.5\n";
    return text + "finger off\n";
}

void BM_MinuteOfTiltingAt100Hz(benchmark::State& state) {
    measureScenarioSpeed(state, minuteOfTilting(), kScenarioSeconds);
}
BENCHMARK(BM_MinuteOfTiltingAt100Hz)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
