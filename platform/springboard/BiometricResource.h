#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/runtime/Object.h"

namespace springboard {

// The fingerprint sensor as the home screen offers it (SBUIBiometricResource),
// one per process. Its observers and assertions are kept in the process's
// HomeScreenState.
class BiometricResource : public runtime::Object {
  public:
    static constexpr const char* kClassName = "SBUIBiometricResource";

    // What the sensor reports to its observers.
    static constexpr std::uint64_t kFingerOff = 0;
    static constexpr std::uint64_t kFingerOn = 1;

    // sharedInstance: nothing in a process without the runtime class.
    static std::shared_ptr<BiometricResource> sharedInstance();

    // addObserver: holds the observer for the life of the process.
    void addObserver(const runtime::Id& observer);
    // _addFingerDetectionWantedAssertion:
    void addFingerDetectionWantedAssertion(const runtime::Id& assertion);
    std::size_t wantedAssertionCount() const;

    // Sends biometricResource:observeEvent: to each observer that answers it,
    // now, in the order they were added.
    void deliver(std::uint64_t event);
};

}  // namespace springboard
