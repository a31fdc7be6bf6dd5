// A minute of scenario with the row up and the gyroscope at 100 Hz: the
// clock jumps from event to event, so it should play at least 10,000 times
// faster than real time. Reported as `times_real_time`.

#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>
#include <string>

#include "bench/FigureGoal.h"
#include "sim/ScenarioParser.h"
#include "sim/ScenarioPlayer.h"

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
    const auto parsed = sim::ScenarioParser::parse(minuteOfTilting(), "minute.scn");
    if (!std::holds_alternative<sim::Scenario>(parsed)) {
        state.SkipWithError("the scenario could not be read");
        return;
    }
    const sim::Scenario& scenario = std::get<sim::Scenario>(parsed);
    std::ostream discarded(nullptr);
    for (auto _ : state) {
        // Making the device's folder and removing it again are the host's
        // file system's business, not the scenario's.
        state.PauseTiming();
        auto player = std::make_unique<sim::ScenarioPlayer>(scenario, sim::PlayOptions{}, discarded,
                                                            discarded);
        state.ResumeTiming();
        const int played = player->play();
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
        if (played != sim::ScenarioPlayer::kPlayed) {
            state.SkipWithError("the scenario failed");
            return;
        }
    }
    // Virtual seconds per second of real time.
    state.counters["times_real_time"] =
        benchmark::Counter(kScenarioSeconds, benchmark::Counter::kIsIterationInvariantRate);
    reportCounterGoal(state, "times_real_time", Bound::atLeast, 10000);
}
BENCHMARK(BM_MinuteOfTiltingAt100Hz)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
