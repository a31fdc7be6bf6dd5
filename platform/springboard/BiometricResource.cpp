/*
 * Gives the runtime one sensor object per process but keeps its observers and assertions in
 * HomeScreenState. These methods therefore store nothing themselves, and deliver reads the
 * observer list back from there on each event.
 */
#include "platform/springboard/BiometricResource.h"

#include <vector>

#include "platform/device/ProcessLocal.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/HomeScreenState.h"

namespace springboard {

namespace {

const runtime::SharedInstance<BiometricResource> processResource(BiometricResource::kClassName);

}  // namespace

std::shared_ptr<BiometricResource> BiometricResource::sharedInstance() {
    return processResource.get();
}

void BiometricResource::addObserver(const runtime::Id& observer) {
    HomeScreenState::current().addBiometricObserver(observer);
}

void BiometricResource::addFingerDetectionWantedAssertion(const runtime::Id& assertion) {
    HomeScreenState::current().addFingerDetectionWantedAssertion(assertion);
}

std::size_t BiometricResource::wantedAssertionCount() const {
    return HomeScreenState::current().fingerDetectionWantedAssertionCount();
}

void BiometricResource::deliver(std::uint64_t event) {
    // A copy: an observer may add observers while it handles the event.
    const std::vector<runtime::Id> observers = HomeScreenState::current().biometricObservers();
    // One shared pointer to itself, passed as the resource argument of every message in this
    // delivery.
    const runtime::Id self = shared_from_this();
    for (const runtime::Id& observer : observers) {
        // An observer that does not answer the selector is skipped without a message, and delivery
        // goes on to the next one.
        if (observer->respondsToSelector("biometricResource:observeEvent:"))
            runtime::msgSend(observer, "biometricResource:observeEvent:", self, event);
    }
}

}  // namespace springboard
