#pragma once

#include <ostream>

namespace sim {

// The story that `quillet-sim` tells with no argument, printed as a timeline.
int playBuiltInDemo(std::ostream& out);

}  // namespace sim
