#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace device {

class Process;

// What the simulated platform was handed: for each recorded selector, how
// often it was called in a process and the plain (number and flag) arguments
// of its last call, so that a wrong value passed to the system shows.
class CallRecord {
  public:
    using Arguments = std::vector<std::int64_t>;

    // The record of the current process, or of `process`.
    static CallRecord& current();
    static CallRecord& in(Process& process);

    void record(std::string selector, Arguments arguments);
    // Nothing when the selector was never called.
    std::optional<Arguments> last(std::string_view selector) const;
    std::size_t count(std::string_view selector) const;

  private:
    struct Calls {
        std::size_t count = 0;
        Arguments last;
    };
    std::map<std::string, Calls, std::less<>> calls_;
};

}  // namespace device
