#include "platform/uikit/Control.h"

#include "platform/runtime/Messaging.h"

namespace uikit {

Control::Control() = default;

Control::~Control() = default;

void Control::addTarget(const runtime::Id& target, std::string action) {
    targets_.push_back({target, std::move(action)});
}

void Control::sendValueChanged() {
    // Copies, so that an action may add targets or let go of this control.
    const std::vector<Target> targets = targets_;
    const runtime::Id sender = self();
    for (const Target& target : targets) {
        if (runtime::Id object = target.object.lock())
            runtime::send(object, target.action, {sender});
    }
}

}  // namespace uikit
