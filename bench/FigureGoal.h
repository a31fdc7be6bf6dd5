#pragma once

#include <benchmark/benchmark.h>

#include <string_view>

// How a benchmark says which figure it measures and what the figure must be,
// so that `make bench` can judge every program's results in one table
// (scripts/bench). The goals travel as counters named "goal_max_..." or
// "goal_min_..." beside the counters they judge.

enum class Bound { atMost, atLeast };

// The benchmark's time per iteration is `figure`, to be at most `nanoseconds`.
void reportTimeGoal(benchmark::State& state, std::string_view figure, double nanoseconds);

// The counter `name`, which the benchmark reports, is to be at most or at
// least `goal`.
void reportCounterGoal(benchmark::State& state, std::string_view name, Bound bound, double goal);
