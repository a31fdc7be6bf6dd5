#pragma once

#include <string>

#include "platform/runtime/Object.h"

namespace springboard {

// A claim on the fingerprint sensor (_SBUIBiometricOperationAssertion).
class BiometricOperationAssertion : public runtime::Object {
  public:
    static constexpr const char* kClassName = "_SBUIBiometricOperationAssertion";

    // initWithIdentifier:forReason:queue:invalidationBlock: returns itself;
    // the invalidation block is not kept, as nothing here invalidates.
    runtime::Id initWithIdentifier(std::string identifier,
                                   std::string reason,
                                   std::string queueLabel,
                                   const runtime::Id& invalidationBlock);

    const std::string& identifier() const { return identifier_; }
    const std::string& reason() const { return reason_; }
    const std::string& queueLabel() const { return queueLabel_; }

  private:
    std::string identifier_;
    std::string reason_;
    std::string queueLabel_;
};

}  // namespace springboard
