#pragma once

#include <memory>

#include "platform/uikit/Geometry.h"

namespace uikit {

class View;
class Window;

enum class TouchPhase : int {
    began = 0,
    moved = 1,
    stationary = 2,
    ended = 3,
    cancelled = 4,
};

// One finger on the screen, from the moment it lands until it lifts. It keeps
// the view it landed on for its whole life.
class Touch {
  public:
    // The force of a touch is measured against this, as on 3D Touch devices.
    static constexpr double kMaximumPossibleForce = 20.0 / 3.0;

    Touch(std::shared_ptr<View> view,
          const std::shared_ptr<Window>& window,
          Point locationInWindow,
          double force,
          double timestamp);

    // Nothing when no view took the touch.
    std::shared_ptr<View> view() const { return view_; }
    std::shared_ptr<Window> window() const { return window_.lock(); }
    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }  // media time of the last change
    double force() const { return force_; }
    double maximumPossibleForce() const { return kMaximumPossibleForce; }

    Point locationInWindow() const { return location_; }
    Point previousLocationInWindow() const { return previousLocation_; }
    // The location in `view`'s coordinates; in the window's when nothing.
    Point locationInView(const View* view) const;
    Point locationInView(const std::shared_ptr<View>& view) const {
        return locationInView(view.get());
    }

    bool isActive() const { return phase_ != TouchPhase::ended && phase_ != TouchPhase::cancelled; }

    // The window moves the touch on through its phases.
    void update(TouchPhase phase, Point locationInWindow, double force, double timestamp);

  private:
    std::shared_ptr<View> view_;
    std::weak_ptr<Window> window_;
    TouchPhase phase_ = TouchPhase::began;
    Point location_;
    Point previousLocation_;
    double force_;
    double timestamp_;
};

}  // namespace uikit
