#pragma once

#include <memory>

namespace uikit {

enum class BlurEffectStyle : int {
    extraLight = 0,
    light = 1,
    dark = 2,
    regular = 4,
    prominent = 5,
};

// A blur that a visual-effect view applies to what lies behind it.
class BlurEffect {
  public:
    explicit BlurEffect(BlurEffectStyle style) : style_(style) {}

    static std::shared_ptr<const BlurEffect> effectWithStyle(BlurEffectStyle style);

    BlurEffectStyle style() const { return style_; }

  private:
    BlurEffectStyle style_;
};

}  // namespace uikit
