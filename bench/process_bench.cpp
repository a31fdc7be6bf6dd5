// quillet-sim as a person runs it: a process of its own that starts, makes
// its device's folder, plays the scenario and writes the timeline into a
// pipe, then removes the folder and exits.
// - The busy scenario's ten minutes play at least 10,000 times faster than
//   real time, all of that included.
// - The peak memory of a long run does not grow with its length: an hour's
//   peak is within 1 MB of a minute's, and ten hours' within 1 MB of an
//   hour's.
// - A three-line scenario finishes in under 50 ms.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/BusyScenario.h"
#include "bench/FigureGoal.h"
#include "bench/ProcessRun.h"

namespace {

// A scenario file for the length of the benchmark that writes it.
class ScenarioFile {
  public:
    ScenarioFile(const std::string& name, const std::string& text)
        : path_("/tmp/quillet-bench-" + std::to_string(getpid()) + "-" + name + ".scn") {
        std::ofstream(path_) << text;
    }
    ~ScenarioFile() { std::remove(path_.c_str()); }
    ScenarioFile(const ScenarioFile&) = delete;
    ScenarioFile& operator=(const ScenarioFile&) = delete;

    ProcessRun play() const { return runProcess({QUILLET_SIM_PROGRAM, "run", path_}); }

  private:
    std::string path_;
};

// Times whole runs of `file`; reports the mean wall time of a run in
// milliseconds and the counters `perRun` makes of it.
template <typename PerRun>
void timeRuns(benchmark::State& state, const ScenarioFile& file, PerRun perRun) {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        const ProcessRun run = file.play();
        if (!run.succeeded) {
            state.SkipWithError("quillet-sim did not play the scenario to its end");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        wallSeconds += run.wallSeconds;
        cpuSeconds += run.cpuSeconds;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpuSeconds / runs * 1e3;
    perRun(wallSeconds / runs);
}

void BM_BusyTenMinutesAsProcess(benchmark::State& state) {
    constexpr double kVirtualSeconds = 600;
    const ScenarioFile file("busy", busyScenario(10));
    timeRuns(state, file, [&](double wallSeconds) {
        state.counters["times_real_time"] = kVirtualSeconds / wallSeconds;
    });
    state.SetLabel("busy 600 s as a process");
    reportCounterGoal(state, "times_real_time", Bound::atLeast, 10000);
}
BENCHMARK(BM_BusyTenMinutesAsProcess)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_StartUpAsProcess(benchmark::State& state) {
    const ScenarioFile file("startup", "boot\nwait 1\nexpect state down\n");
    timeRuns(state, file,
             [&](double wallSeconds) { state.counters["wall_ms"] = wallSeconds * 1e3; });
    state.SetLabel("quillet-sim run of three lines as a process");
    reportCounterGoal(state, "wall_ms", Bound::atMost, 50);
}
BENCHMARK(BM_StartUpAsProcess)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PeakMemoryOfLongRuns(benchmark::State& state) {
    const ScenarioFile minute("minute", busyScenario(1));
    const ScenarioFile hour("hour", busyScenario(60));
    const ScenarioFile tenHours("ten-hours", busyScenario(600));
    for (auto _ : state) {
        const ProcessRun minuteRun = minute.play();
        const ProcessRun hourRun = hour.play();
        const ProcessRun tenHoursRun = tenHours.play();
        if (!minuteRun.succeeded || !hourRun.succeeded || !tenHoursRun.succeeded) {
            state.SkipWithError("quillet-sim did not play a scenario to its end");
            return;
        }
        state.counters["minute_peak_mb"] = minuteRun.peakMegabytes;
        state.counters["hour_over_minute_mb"] = hourRun.peakMegabytes - minuteRun.peakMegabytes;
        state.counters["ten_hours_over_hour_mb"] =
            tenHoursRun.peakMegabytes - hourRun.peakMegabytes;
    }
    state.SetLabel("peak memory of the busy scenario");
    reportCounterGoal(state, "hour_over_minute_mb", Bound::atMost, 1.0);
    reportCounterGoal(state, "ten_hours_over_hour_mb", Bound::atMost, 1.0);
}
BENCHMARK(BM_PeakMemoryOfLongRuns)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
