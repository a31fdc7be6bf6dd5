/*
 * Declares the switcher module, an indicator with fixed text and a press that opens the switcher.
 */
#pragma once

#include <string>

#include "overlay/IndicatorView.h"

namespace quillet {

class QLESwitcherExtension : public IndicatorView {
  public:
    std::string iconName() const override;
    std::string extensionName() const override;
    std::string descriptionText() const;
    void performAction() override;
};

}  // namespace quillet
