#pragma once

#include <memory>

#include "platform/runtime/Object.h"

namespace springboard {

// The home-indicator swipe as the fluid switcher sees it: its gesture object
// and its transaction (one object serves as both here). It knows whether the
// swipe was cancelled, which decides what its end does.
class SwitcherGesture : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBFluidSwitcherGesture";

    // An instance of the runtime class of the current process.
    static std::shared_ptr<SwitcherGesture> make();

    bool isCancelled() const { return cancelled_; }
    void cancel() { cancelled_ = true; }

  private:
    bool cancelled_ = false;
};

}  // namespace springboard
