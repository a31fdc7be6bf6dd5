#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace uikit {
class Image;
}

namespace springboard {

// An app installed on the device, as the home screen knows it (SBApplication).
class InstalledApplication : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBApplication";

    // An instance of the runtime class of the current process.
    static std::shared_ptr<InstalledApplication> make(std::string bundleIdentifier,
                                                      std::string displayName,
                                                      bool visible,
                                                      std::shared_ptr<const uikit::Image> icon);

    const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    const std::string& displayName() const { return displayName_; }
    // Whether its icon shows on the home screen.
    bool isVisible() const { return visible_; }
    const std::shared_ptr<const uikit::Image>& icon() const { return icon_; }

  private:
    std::string bundleIdentifier_;
    std::string displayName_;
    bool visible_ = true;
    std::shared_ptr<const uikit::Image> icon_;
};

}  // namespace springboard
