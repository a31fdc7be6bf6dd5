#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Object.h"

namespace springboard {

class AppLayout;

// The app switcher of the home screen (SBMainSwitcherViewController), one per
// process. Each method is also the runtime method of the selector it is named
// after.
class MainSwitcherViewController : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBMainSwitcherViewController";

    // sharedInstance: nothing in a process without the runtime class.
    static std::shared_ptr<MainSwitcherViewController> sharedInstance();

    // toggleSwitcherNoninteractivelyWithSource:
    void toggleSwitcherNoninteractivelyWithSource(long source);
    // activateSwitcherNoninteractivelyWithSource:
    void activateSwitcherNoninteractivelyWithSource(long source);
    // appLayouts: most recent first.
    std::vector<runtime::Id> appLayouts() const;
    // _quitAppsRepresentedByAppLayout:forReason: quits the apps of a layout
    // that is in the switcher; any other layout is ignored.
    void quitAppsRepresentedByAppLayout(const runtime::Id& layout, long reason);
};

}  // namespace springboard
