#pragma once

#include "platform/uikit/Color.h"
#include "platform/uikit/Geometry.h"

namespace uikit {

// The drawing properties of a view's backing layer that the system sets.
// Defaults are the platform's.
class Layer {
  public:
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity) { shadowOpacity_ = opacity; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset) { shadowOffset_ = offset; }
    Color shadowColor() const { return shadowColor_; }
    void setShadowColor(Color color) { shadowColor_ = color; }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius) { shadowRadius_ = radius; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    // When set, the layer's content and sublayers are clipped to its bounds.
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { masksToBounds_ = masks; }

  private:
    double shadowOpacity_ = 0;
    Size shadowOffset_{0, -3};
    Color shadowColor_ = Color::black();
    double shadowRadius_ = 3;
    double cornerRadius_ = 0;
    bool masksToBounds_ = false;
};

}  // namespace uikit
