#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Object.h"

namespace springboard {

// The switcher's model (SBAppSwitcherModel), one per process.
class AppSwitcherModel : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBAppSwitcherModel";

    // sharedInstance: nothing in a process without the runtime class.
    static std::shared_ptr<AppSwitcherModel> sharedInstance();

    // mainSwitcherAppLayouts: the switcher's layouts, most recent first.
    std::vector<runtime::Id> mainSwitcherAppLayouts() const;
};

}  // namespace springboard
