/*
 * Turns a benchmark's goals into its label and into counters that the results table reads.
 */
#include "bench/FigureGoal.h"

#include <string>

void reportTimeGoal(benchmark::State& state, std::string_view figure, double nanoseconds) {
    state.SetLabel(std::string(figure));
    state.counters["goal_max_ns"] = nanoseconds;
}

void reportCounterGoal(benchmark::State& state, std::string_view name, Bound bound, double goal) {
    // For example, "wall_ms" at most 50 is written as the counter goal_max_wall_ms = 50.
    state.counters[(bound == Bound::atMost ? "goal_max_" : "goal_min_") + std::string(name)] = goal;
}
