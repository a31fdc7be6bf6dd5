#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sim {

// quillet-sim's arguments:
//   quillet-sim [demo] [--root DIR] [--realtime] [--frames DIR]
//   quillet-sim demo --print
//   quillet-sim run FILE [--root DIR] [--realtime] [--frames DIR]
//   quillet-sim help, or --help or -h anywhere among the arguments
// An option that the command does not use is refused.
// Exit codes: 0 when the scenario plays to its end, 1 when a check fails or
// a command cannot be carried out (an input that cannot be made, a file that
// cannot be written), 2 when the command line, the scenario file or one of
// its lines cannot be read (a folder, a missing file, a --root that is
// neither new nor empty or cannot hold the device, a --frames folder that
// cannot take the frames, an empty folder option, a TMPDIR that cannot hold
// the device, a file, a line or a time past its bound).
class CommandLine {
  public:
    static constexpr int kUnreadable = 2;

    static int run(const std::vector<std::string>& arguments,
                   std::ostream& out,
                   std::ostream& errors);
};

}  // namespace sim
