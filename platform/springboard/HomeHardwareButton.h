#pragma once

#include <memory>

#include "platform/runtime/Object.h"

namespace springboard {

// The home button as the home screen handles it (SBHomeHardwareButton), one
// per process. The device's button input sends these methods by selector, so
// that a replaced method sees every press. Each records "system SELECTOR" as
// it starts, then does the system's own part.
class HomeHardwareButton : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBHomeHardwareButton";

    // sharedInstance: nothing in a process without the runtime class.
    static std::shared_ptr<HomeHardwareButton> sharedInstance();

    void initialButtonDown(const runtime::Id& event);
    void initialButtonUp(const runtime::Id& event);
    // Goes home when an app is in front.
    void singlePressUp(const runtime::Id& event);
    void doublePressDown(const runtime::Id& event);
    // Opens the switcher.
    void doublePressUp(const runtime::Id& event);
    // Toggles the accessibility shortcut.
    void triplePressUp(const runtime::Id& event);
    // Starts the voice assistant.
    void longPress(const runtime::Id& event);
    // Starts reachability.
    void doubleTapUp(const runtime::Id& event);
    void observeAnyPressUp();
};

}  // namespace springboard
