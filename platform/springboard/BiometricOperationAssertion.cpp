/*
 * Initialises a sensor assertion: it records the init as a system effect, then keeps the
 * identifier, reason and queue label, which the accessors return as given.
 */
#include "platform/springboard/BiometricOperationAssertion.h"

#include "platform/device/System.h"

namespace springboard {

runtime::Id BiometricOperationAssertion::initWithIdentifier(std::string identifier,
                                                            std::string reason,
                                                            std::string queueLabel,
                                                            const runtime::Id&) {
    // The effect is recorded on every init, including a repeated one on the same object, whose
    // fields are then overwritten.
    device::recordEffect("system initWithIdentifier:forReason:queue:invalidationBlock:");
    identifier_ = std::move(identifier);
    reason_ = std::move(reason);
    queueLabel_ = std::move(queueLabel);
    return shared_from_this();
}

}  // namespace springboard
