#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace springboard {

// One app shown in a switcher layout (SBDisplayItem).
class DisplayItem : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBDisplayItem";

    // An instance of the runtime class of the current process.
    static std::shared_ptr<DisplayItem> make(std::string displayIdentifier);

    const std::string& displayIdentifier() const { return displayIdentifier_; }

  private:
    std::string displayIdentifier_;
};

}  // namespace springboard
