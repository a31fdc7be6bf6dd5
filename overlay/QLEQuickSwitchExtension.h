#pragma once

#include <string>

#include "overlay/IndicatorView.h"

namespace quillet {

// A mini app switcher: a row of up to five recent apps and Cancel.
class QLEQuickSwitchExtension : public IndicatorView {
  public:
    std::string iconName() const override;
    std::string extensionName() const override;
    std::string descriptionText() const;
    void performAction() override;
};

}  // namespace quillet
