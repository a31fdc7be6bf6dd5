/*
 * Keeps a value clamped between a minimum and a maximum. Every setter clamps afresh, so std::clamp
 * always gets bounds in order. Only dragThumb and releaseThumb send value changes, and tracking_
 * links the two calls.
 */
#include "platform/uikit/Slider.h"

#include <algorithm>

namespace uikit {

Slider::Slider() = default;

Slider::~Slider() = default;

void Slider::setMinimumValue(float minimum) {
    minimumValue_ = minimum;
    // Example: with bounds 0 to 1 and value 0.5, setMinimumValue(2) raises the maximum to 2 and
    // the value to 2.
    maximumValue_ = std::max(maximumValue_, minimum);
    value_ = clamped(value_);
}

void Slider::setMaximumValue(float maximum) {
    maximumValue_ = maximum;
    minimumValue_ = std::min(minimumValue_, maximum);
    value_ = clamped(value_);
}

void Slider::setValue(float value, bool animated) {
    value_ = clamped(value);
    lastSetAnimated_ = animated;
}

void Slider::dragThumb(float value) {
    tracking_ = true;
    const float previous = value_;
    value_ = clamped(value);
    // A drag that leaves the value unchanged, such as one past a bound, reports nothing.
    if (continuous_ && value_ != previous)
        sendValueChanged();
}

void Slider::releaseThumb() {
    // A release without an earlier drag does nothing.
    if (!tracking_)
        return;
    tracking_ = false;
    // When not continuous, the release reports once even if the value did not change.
    if (!continuous_)
        sendValueChanged();
}

float Slider::clamped(float value) const {
    return std::clamp(value, minimumValue_, maximumValue_);
}

}  // namespace uikit
