#pragma once

#include <benchmark/benchmark.h>

#include <string>

// Plays `text` on a fresh device at every iteration and reports how many
// times faster than real time its `virtualSeconds` of scenario run, as the
// counter "times_real_time" with its goal of at least 10,000.
void measureScenarioSpeed(benchmark::State& state, const std::string& text, double virtualSeconds);
