#pragma once

#include <string>

#include "overlay/IndicatorView.h"

namespace quillet {

// A lock module that no name reaches: "Lock" selects QLELockExtension.
class QLESettingsLockExtension : public IndicatorView {
  public:
    std::string iconName() const override;
    std::string extensionName() const override;
};

}  // namespace quillet
