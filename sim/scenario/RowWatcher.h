#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace device {
class Device;
}

namespace sim {

class OverlayProbe;

// Prints the overlay's rows on the timeline whenever they change: the stacked
// rows from the top down, then the current row, names left to right and the
// selected one in brackets. It is asked after every instant the device runs,
// so the common case, nothing changed, only compares a few pointers.
class RowWatcher {
  public:
    using ChangeObserver = std::function<void()>;

    RowWatcher(device::Device& device, OverlayProbe& probe, std::ostream& out);

    // Called after each printed change (the pictures of --frames).
    void setChangeObserver(ChangeObserver observer) { changeObserver_ = std::move(observer); }

    void observe();

  private:
    // Fills `scratch_` with what identifies the rows now; true when it
    // differs from what was seen last.
    bool signatureChanged();
    std::vector<std::string> describeRows();

    device::Device& device_;
    OverlayProbe& probe_;
    std::ostream& out_;
    ChangeObserver changeObserver_;
    std::vector<const void*> signature_;
    std::vector<const void*> scratch_;
    std::vector<std::string> printed_;
};

}  // namespace sim
