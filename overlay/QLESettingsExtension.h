#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "overlay/IndicatorView.h"

namespace uikit {
class Image;
}

namespace quillet {

// A Lock and Cancel row over the window's own lock state. No list offers it;
// only a hand-edited module list reaches it.
class QLESettingsExtension : public IndicatorView {
  public:
    std::string iconName() const override;
    std::string extensionName() const override;
    std::string descriptionText() const;
    void performAction() override;
    std::shared_ptr<const uikit::Image> imageFromString(std::string_view name) const;
};

}  // namespace quillet
