#include "platform/uikit/Switch.h"

namespace uikit {

Switch::Switch() = default;

Switch::~Switch() = default;

// The animated flag is ignored, and no targets are told.
void Switch::setOn(bool on, bool) {
    on_ = on;
}

void Switch::flip() {
    on_ = !on_;
    // Sent after the state has changed, so targets read the new state.
    sendValueChanged();
}

}  // namespace uikit
