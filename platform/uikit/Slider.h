#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/uikit/View.h"

namespace uikit {

// A thumb on a track between a minimum and a maximum. The value always lies
// within the bounds, and the bounds never cross: moving one past the other
// takes the other along.
//
// Value changes made by the user are reported by target-action: each target
// receives its action's selector text through the runtime with the slider as
// the one argument ("controlChanged:"). Targets are held weakly, as the
// platform holds them. Values set in code are not reported.
class Slider : public View {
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

    // addTarget:action:forControlEvents: for value changes, the one event a
    // slider sends here.
    void addTarget(const runtime::Id& target, std::string action);

    // What a person does: moves the thumb to `value` (kept within the bounds)
    // without letting go, and lets go.
    void dragThumb(float value);
    void releaseThumb();
    bool isTracking() const { return tracking_; }

  private:
    struct Target {
        std::weak_ptr<runtime::Object> object;
        std::string action;
    };

    float clamped(float value) const;
    void sendValueChanged();

    float minimumValue_ = 0;
    float maximumValue_ = 1;
    float value_ = 0;
    bool lastSetAnimated_ = false;
    bool continuous_ = true;
    bool tracking_ = false;
    std::vector<Target> targets_;
};

}  // namespace uikit
