/*
 * Declares the Home module, which overrides the base's build, icon, name and action, and adds a
 * description for the settings list.
 */
#pragma once

#include <string>

#include "overlay/IndicatorView.h"

namespace quillet {

class QLEHomeExtension : public IndicatorView {
  public:
    bool initWithFrame(uikit::Rect frame) override;
    std::string iconName() const override;
    std::string extensionName() const override;
    std::string descriptionText() const;
    void performAction() override;
};

}  // namespace quillet
