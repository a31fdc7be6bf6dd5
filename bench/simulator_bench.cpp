// The simulator as a person running many scenarios feels it:
// - a busy minute plays at least 10,000 times faster than real time;
// - a simulated hour of the same activity keeps memory flat (resident memory
//   grows by less than 1 MB from the end of the first minute to the end of the
//   last) and time linear (the last minute takes about as long as the first);
// - `quillet-sim run` on a three-line scenario finishes in under 50 ms.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/BusyScenario.h"
#include "bench/FigureGoal.h"
#include "bench/ScenarioSpeed.h"
#include "sim/process/CommandLine.h"
#include "sim/scenario/ScenarioParser.h"
#include "sim/scenario/ScenarioPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

sim::Scenario parsed(const std::string& text) {
    auto result = sim::ScenarioParser::parse(text, "busy.scn");
    return std::get<sim::Scenario>(std::move(result));
}

double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Discards the timeline, noting the time and resident memory at each
// "# minute N" the timeline echoes.
class MinuteMarks : public std::streambuf {
  public:
    struct Mark {
        Clock::time_point time;
        double residentMegabytes;
    };
    std::vector<Mark> marks;

  protected:
    int overflow(int character) override {
        line_ += static_cast<char>(character);
        if (character == '\n') {
            if (line_.find("# minute ") != std::string::npos)
                marks.push_back({Clock::now(), residentMegabytes()});
            line_.clear();
        }
        return character;
    }

  private:
    std::string line_;
};

void BM_BusyMinute(benchmark::State& state) {
    measureScenarioSpeed(state, busyScenario(1), 60);
}
BENCHMARK(BM_BusyMinute)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BusyHour(benchmark::State& state) {
    const sim::Scenario scenario = parsed(busyScenario(60));
    MinuteMarks marks;
    std::ostream timeline(&marks);
    std::ostream discarded(nullptr);
    for (auto _ : state) {
        marks.marks.clear();
        sim::ScenarioPlayer player(scenario, sim::PlayOptions{}, timeline, discarded);
        if (player.play() != sim::ScenarioPlayer::kPlayed || marks.marks.size() != 60) {
            state.SkipWithError("the scenario failed");
            return;
        }
        const Clock::time_point end = Clock::now();
        const double endMegabytes = residentMegabytes();
        const auto& first = marks.marks[0];
        const auto& second = marks.marks[1];
        const auto& last = marks.marks.back();
        const auto seconds = [](Clock::duration d) {
            return std::chrono::duration<double>(d).count();
        };
        state.counters["memory_growth_mb"] = endMegabytes - second.residentMegabytes;
        // The last minute's time over the first's; linear time keeps it near 1.
        state.counters["last_to_first_minute"] =
            seconds(end - last.time) / seconds(second.time - first.time);
    }
    reportCounterGoal(state, "memory_growth_mb", Bound::atMost, 1.0);
    reportCounterGoal(state, "last_to_first_minute", Bound::atMost, 1.5);
}
BENCHMARK(BM_BusyHour)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_StartUp(benchmark::State& state) {
    const std::string file = "/tmp/quillet-startup-" + std::to_string(getpid()) + ".scn";
    std::ofstream(file) << "boot\nwait 1\nexpect state down\n";
    std::ostream discarded(nullptr);
    for (auto _ : state) {
        if (sim::CommandLine::run({"run", file}, discarded, discarded) != 0) {
            state.SkipWithError("the scenario failed");
            break;
        }
    }
    std::remove(file.c_str());
    reportTimeGoal(state, "quillet-sim run of three lines", 50e6);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
