#pragma once

#include <string>

#include "overlay/IndicatorView.h"

namespace quillet {

// A sub-action: all it does is the block of the record it was made from.
class QLEQuickSwitchAppExtension : public IndicatorView {
  public:
    std::string iconName() const override;
    std::string extensionName() const override;
};

}  // namespace quillet
