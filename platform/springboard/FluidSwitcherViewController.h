#pragma once

#include <memory>

#include "platform/runtime/Object.h"
#include "platform/uikit/Touch.h"

namespace springboard {

// The app switcher's gesture handling on home-indicator devices
// (SBFluidSwitcherViewController), one per process. A swipe up from the home
// indicator reaches it as these methods, sent by selector; each records
// "system SELECTOR" as it starts. A completed swipe goes home from an app,
// and opens the switcher from the home screen.
class FluidSwitcherViewController : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBFluidSwitcherViewController";

    static std::shared_ptr<FluidSwitcherViewController> sharedInstance();

    bool gestureRecognizerShouldReceiveTouch(const runtime::Id& recognizer,
                                             const std::shared_ptr<uikit::Touch>& touch);
    void fluidSwitcherGestureTransactionDidBeginGesture(const runtime::Id& transaction,
                                                        const runtime::Id& gesture);
    void fluidSwitcherGestureTransactionDidUpdateGesture(const runtime::Id& transaction,
                                                         const runtime::Id& gesture);
    void fluidSwitcherGestureTransactionDidEndGesture(const runtime::Id& transaction,
                                                      const runtime::Id& gesture);
    void gestureManagerDidEndGestureTransaction(const runtime::Id& manager,
                                                const runtime::Id& transaction);
};

}  // namespace springboard
