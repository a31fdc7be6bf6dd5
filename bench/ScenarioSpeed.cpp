/*
 * Parses the scenario once, then at each iteration plays it on a newly made player whose output is
 * thrown away. Only the play itself is timed. A parse failure or a failed play ends the benchmark
 * with an error.
 */
#include "bench/ScenarioSpeed.h"

#include <memory>
#include <ostream>

#include "bench/FigureGoal.h"
#include "sim/scenario/ScenarioParser.h"
#include "sim/scenario/ScenarioPlayer.h"

void measureScenarioSpeed(benchmark::State& state, const std::string& text, double virtualSeconds) {
    const auto parsed = sim::ScenarioParser::parse(text, "timed.scn");
    if (!std::holds_alternative<sim::Scenario>(parsed)) {
        state.SkipWithError("the scenario could not be read");
        return;
    }
    const sim::Scenario& scenario = std::get<sim::Scenario>(parsed);
    // A stream with no buffer sets its badbit and drops whatever is written to it.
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
        benchmark::Counter(virtualSeconds, benchmark::Counter::kIsIterationInvariantRate);
    reportCounterGoal(state, "times_real_time", Bound::atLeast, 10000);
}
