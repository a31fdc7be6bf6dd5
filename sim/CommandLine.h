#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sim {

// quillet-sim's arguments:
//   quillet-sim [demo] [--root DIR] [--realtime] [--frames DIR]
//   quillet-sim demo --print
//   quillet-sim run FILE [--root DIR] [--realtime] [--frames DIR]
// Exit codes: 0 when the scenario plays to its end, 1 when a check fails or
// a command cannot be carried out, 2 when a line (or the command line) cannot
// be read.
class CommandLine {
  public:
    static constexpr int kUnreadable = 2;

    static int run(const std::vector<std::string>& arguments,
                   std::ostream& out,
                   std::ostream& errors);
};

}  // namespace sim
