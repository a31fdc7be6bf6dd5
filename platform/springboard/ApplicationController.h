#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace springboard {

class InstalledApplication;

// The home screen's register of installed apps (SBApplicationController), one
// per process.
class ApplicationController : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBApplicationController";

    // sharedInstance: nothing in a process without the runtime class.
    static std::shared_ptr<ApplicationController> sharedInstance();

    // applicationWithBundleIdentifier: nothing for an app that is not
    // installed.
    std::shared_ptr<InstalledApplication> applicationWithBundleIdentifier(
        std::string bundleIdentifier) const;
};

}  // namespace springboard
