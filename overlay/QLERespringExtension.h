#pragma once

#include <string>

#include "overlay/IndicatorView.h"

namespace quillet {

// Restarts the home screen once Confirm is chosen.
class QLERespringExtension : public IndicatorView {
  public:
    std::string iconName() const override;
    std::string extensionName() const override;
    std::string descriptionText() const;
    void performAction() override;
};

}  // namespace quillet
