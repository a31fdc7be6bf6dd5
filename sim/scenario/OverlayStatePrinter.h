#pragma once

#include <string>
#include <vector>

namespace quillet {
class QLEWindow;
}

namespace sim {

// What `print` shows of the overlay window: its flags and control style, its
// rows with each indicator's scale, the selection cursor and its timers.
class OverlayStatePrinter {
  public:
    static std::vector<std::string> describe(const quillet::QLEWindow* window);
};

}  // namespace sim
