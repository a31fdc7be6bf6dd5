/*
 * Follows one touch through its samples. The constructor sets both the current and the previous
 * location to the landing point. Each update first shifts the current location into the previous
 * one and then stores the new sample, so the previous location stays one update behind.
 */
#include "platform/uikit/Touch.h"

#include "platform/uikit/Window.h"

namespace uikit {

Touch::Touch(std::shared_ptr<View> view,
             const std::shared_ptr<Window>& window,
             Point locationInWindow,
             double force,
             double timestamp)
    : view_(std::move(view)),
      window_(window),
      location_(locationInWindow),
      previousLocation_(locationInWindow),
      force_(force),
      timestamp_(timestamp) {}

Point Touch::locationInView(const View* view) const {
    if (!view)
        return location_;
    // The window is held weakly. If it is gone, get() gives null, and convertPointFrom then treats
    // the stored point as being in the root's coordinates.
    std::shared_ptr<Window> window = window_.lock();
    return view->convertPointFrom(location_, window.get());
}

void Touch::update(TouchPhase phase, Point locationInWindow, double force, double timestamp) {
    phase_ = phase;
    previousLocation_ = location_;
    location_ = locationInWindow;
    force_ = force;
    timestamp_ = timestamp;
}

}  // namespace uikit
