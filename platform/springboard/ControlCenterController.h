#pragma once

#include <memory>

#include "platform/runtime/Object.h"
#include "platform/uikit/Touch.h"

namespace springboard {

// The control centre and its grabber at the bottom edge of home-button
// devices (SBControlCenterController), one per process. A swipe up from the
// bottom edge reaches it as these methods, sent by selector; each records
// "system SELECTOR" as it starts. A completed pull opens the control centre.
class ControlCenterController : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBControlCenterController";

    static std::shared_ptr<ControlCenterController> sharedInstance();

    bool grabberTongueShouldReceiveTouch(const runtime::Id& grabber,
                                         const std::shared_ptr<uikit::Touch>& touch);
    void grabberTongueBeganPulling(const runtime::Id& grabber, double distance, double velocity);
    void grabberTongueUpdatedPulling(const runtime::Id& grabber, double distance, double velocity);
    void grabberTongueEndedPulling(const runtime::Id& grabber, double distance, double velocity);
    void grabberTongueCanceledPulling(const runtime::Id& grabber, double distance, double velocity);
};

}  // namespace springboard
