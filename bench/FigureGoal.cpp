#include "bench/FigureGoal.h"

#include <string>

void reportTimeGoal(benchmark::State& state, std::string_view figure, double nanoseconds) {
    state.SetLabel(std::string(figure));
    state.counters["goal_max_ns"] = nanoseconds;
}

void reportCounterGoal(benchmark::State& state,
                       std::string_view name,
                       double value,
                       Bound bound,
                       double goal) {
    const std::string counter(name);
    state.counters[counter] = value;
    state.counters[(bound == Bound::atMost ? "goal_max_" : "goal_min_") + counter] = goal;
}
