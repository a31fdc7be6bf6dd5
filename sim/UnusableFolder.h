#pragma once

#include <stdexcept>

namespace sim {

// The folder the user chose for a device's files cannot hold them; the text
// names it and says why. quillet-sim ends as for an argument it cannot use.
class UnusableFolder : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace sim
