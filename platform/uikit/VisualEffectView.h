#pragma once

#include <memory>

#include "platform/uikit/BlurEffect.h"
#include "platform/uikit/View.h"

namespace uikit {

// A view that blurs what lies behind it. Subviews are added to it directly;
// it has no separate content view, so a hit on its area answers this view.
class VisualEffectView : public View {
  public:
    VisualEffectView();
    ~VisualEffectView() override;

    bool initWithEffect(std::shared_ptr<const BlurEffect> effect);

    std::shared_ptr<const BlurEffect> effect() const { return effect_; }
    void setEffect(std::shared_ptr<const BlurEffect> effect) { effect_ = std::move(effect); }

  private:
    std::shared_ptr<const BlurEffect> effect_;
};

}  // namespace uikit
