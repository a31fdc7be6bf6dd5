#include "platform/uikit/Slider.h"

#include <algorithm>

#include "platform/runtime/Messaging.h"

namespace uikit {

Slider::Slider() = default;

Slider::~Slider() = default;

void Slider::setMinimumValue(float minimum) {
    minimumValue_ = minimum;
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

void Slider::addTarget(const runtime::Id& target, std::string action) {
    targets_.push_back({target, std::move(action)});
}

void Slider::dragThumb(float value) {
    tracking_ = true;
    const float previous = value_;
    value_ = clamped(value);
    if (continuous_ && value_ != previous)
        sendValueChanged();
}

void Slider::releaseThumb() {
    if (!tracking_)
        return;
    tracking_ = false;
    if (!continuous_)
        sendValueChanged();
}

float Slider::clamped(float value) const {
    return std::clamp(value, minimumValue_, maximumValue_);
}

void Slider::sendValueChanged() {
    // Copies, so that an action may add targets or let go of this slider.
    const std::vector<Target> targets = targets_;
    const runtime::Id sender = self();
    for (const Target& target : targets) {
        if (runtime::Id object = target.object.lock())
            runtime::send(object, target.action, {sender});
    }
}

}  // namespace uikit
