#pragma once

#include <memory>

#include "platform/runtime/Object.h"

namespace uikit {
class Image;
}

namespace springboard {

class InstalledApplication;

// An app's icon on the home screen (SBApplicationIcon).
class ApplicationIcon : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBApplicationIcon";

    // initWithApplication: returns itself, also for no application.
    runtime::Id initWithApplication(const runtime::Id& application);
    // generateIconImage: the app's icon in every format (the format is
    // recorded); nothing when the
    // app is not installed (or there is none).
    std::shared_ptr<const uikit::Image> generateIconImage(int format) const;

  private:
    std::shared_ptr<InstalledApplication> application_;
};

}  // namespace springboard
