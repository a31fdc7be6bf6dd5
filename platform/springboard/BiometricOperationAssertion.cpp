#include "platform/springboard/BiometricOperationAssertion.h"

namespace springboard {

runtime::Id BiometricOperationAssertion::initWithIdentifier(std::string identifier,
                                                            std::string reason,
                                                            std::string queueLabel,
                                                            const runtime::Id&) {
    identifier_ = std::move(identifier);
    reason_ = std::move(reason);
    queueLabel_ = std::move(queueLabel);
    return shared_from_this();
}

}  // namespace springboard
