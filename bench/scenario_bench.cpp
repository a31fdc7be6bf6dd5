// A minute of scenario with the row up and the gyroscope at 100 Hz: the
// clock jumps from event to event, so it should play at least 10,000 times
// faster than real time. Reported as `times_real_time`. So should a day
// after many rows with an animation multiplier far past the slider's top,
// whose springs must all come to rest rather than ask for frames for good.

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

constexpr int kHandEditedRows = 40;
constexpr int kSecondsPerRow = 5;
constexpr int kDayAfterwards = 90000;

// Each row comes up at a multiplier of 1; 1000 is written while it is up,
// and a tilt then makes new selection springs with it before the finger
// lifts. A day passes after the last.
std::string handEditedMultiplierRows() {
    std::string text = "boot\n";
    for (int row = 0; row < kHandEditedRows; ++row) {
        text +=
            "file set animationMultiplier 1\n"
            "notify com.kestro.Quillet/prefsChanged\n"
            "finger on\n"
            "wait 2\n"
            "file set animationMultiplier 1000\n"
            "notify com.kestro.Quillet/prefsChanged\n"
            "tilt -2 0.1\n"
            "wait 0.4\n"
            "finger off\n"
            "wait 2.5\n";
    }
    return text + "wait " + std::to_string(kDayAfterwards) + "\n";
}

void BM_DayAfterRowsWithAHandEditedMultiplier(benchmark::State& state) {
    measureScenarioSpeed(state, handEditedMultiplierRows(),
                         kHandEditedRows * kSecondsPerRow + kDayAfterwards);
}
BENCHMARK(BM_DayAfterRowsWithAHandEditedMultiplier)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
