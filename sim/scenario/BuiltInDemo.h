#pragma once

#include <string_view>

namespace sim {

// The scenario that `quillet-sim` plays with no argument
// (sim/scenarios/demo.scn, carried in the program).
std::string_view builtInDemoScenario();

}  // namespace sim
