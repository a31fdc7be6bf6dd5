#pragma once

#include <string>

namespace uikit {

// The current process's own bundle (NSBundle's mainBundle). It sits with the
// application stand-in rather than in foundation because it reads the
// process, and the device layer is built on foundation.
class Bundle {
  public:
    explicit Bundle(std::string bundleIdentifier)
        : bundleIdentifier_(std::move(bundleIdentifier)) {}

    static Bundle mainBundle();

    const std::string& bundleIdentifier() const { return bundleIdentifier_; }

  private:
    std::string bundleIdentifier_;
};

}  // namespace uikit
