#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "overlay/QLEWindow.h"

namespace quillet {

// The hooks' view of the overlay window, with the platform's rule for an
// empty reference: until the home screen has launched there is no window, and
// then every query answers NO, 0 or nothing and every command does nothing,
// so that each hook passes its event on.
class WindowReference {
  public:
    explicit WindowReference(std::shared_ptr<QLEWindow> window) : window_(std::move(window)) {}

    bool isShowing() const { return window_ && window_->isShowing(); }
    bool isPresenting() const { return window_ && window_->isPresenting(); }
    bool sensorIsActive() const { return window_ && window_->sensorIsActive(); }
    bool isPreformingAction() const { return window_ && window_->isPreformingAction(); }
    std::uint64_t controlStyle() const { return window_ ? window_->controlStyle() : 0; }
    std::shared_ptr<IndicatorView> currentSelectedIndicator() const {
        return window_ ? window_->currentSelectedIndicator() : nullptr;
    }
    // The window's setting `key`; nothing when there is no window or no
    // settings dictionary.
    const foundation::Value& setting(std::string_view key) const;

    void setIsShowing(bool showing) const {
        if (window_)
            window_->setIsShowing(showing);
    }
    void setControlStyle(std::uint64_t style) const {
        if (window_)
            window_->setControlStyle(style);
    }
    void presentDelayed() const {
        if (window_)
            window_->presentDelayed();
    }
    void selectIndicator(std::uint64_t index) const {
        if (window_)
            window_->selectIndicator(index);
    }
    void homeButtonTouchDown() const {
        if (window_)
            window_->homeButtonTouchDown();
    }
    void homeButtonTouchUp() const {
        if (window_)
            window_->homeButtonTouchUp();
    }
    void draggingDidChange(const uikit::Touch* touch) const {
        if (window_)
            window_->draggingDidChange(touch);
    }
    void handleGesture(std::uint64_t gesture) const {
        if (window_)
            window_->handleGesture(gesture);
    }
    void dismiss() const {
        if (window_)
            window_->dismiss();
    }

  private:
    std::shared_ptr<QLEWindow> window_;
};

}  // namespace quillet
