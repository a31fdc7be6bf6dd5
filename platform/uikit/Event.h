#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/Responder.h"

namespace uikit {

// A touch event: the touches that changed and when.
class Event {
  public:
    Event(double timestamp, Touches touches)
        : timestamp_(timestamp), touches_(std::move(touches)) {}

    double timestamp() const { return timestamp_; }  // media time
    const Touches& allTouches() const { return touches_; }

  private:
    double timestamp_;
    Touches touches_;
};

}  // namespace uikit
