#pragma once

#include "platform/uikit/Control.h"

namespace uikit {

// A thumb on a track between a minimum and a maximum. The value always lies
// within the bounds, and the bounds never cross: moving one past the other
// takes the other along.
//
// Value changes made by the user are reported to the targets; values set in
// code are not.
class Slider : public Control {
  public:
    Slider();
    ~Slider() override;

    float minimumValue() const { return minimumValue_; }
    void setMinimumValue(float minimum);
    float maximumValue() const { return maximumValue_; }
    void setMaximumValue(float maximum);
    float value() const { return value_; }
    // setValue:animated:; setValue: when `animated` is left out.
    void setValue(float value, bool animated = false);
    // Whether the last value set in code was set animated.
    bool wasLastSetAnimated() const { return lastSetAnimated_; }

    // On (the default): a change is reported at every move of the thumb.
    // Off: once, when the user lets go.
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    // What a person does: moves the thumb to `value` (kept within the bounds)
    // without letting go, and lets go.
    void dragThumb(float value);
    void releaseThumb();
    bool isTracking() const { return tracking_; }

  private:
    float clamped(float value) const;

    float minimumValue_ = 0;
    float maximumValue_ = 1;
    float value_ = 0;
    bool lastSetAnimated_ = false;
    bool continuous_ = true;
    bool tracking_ = false;
};

}  // namespace uikit
