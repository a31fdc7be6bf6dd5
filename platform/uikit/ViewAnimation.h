#pragma once

namespace uikit {

// One animation started through View::animate.
struct ViewAnimation {
    double duration = 0;
    double startTime = 0;  // media time

    bool operator==(const ViewAnimation&) const = default;
};

}  // namespace uikit
