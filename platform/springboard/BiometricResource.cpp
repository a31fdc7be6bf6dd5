#include "platform/springboard/BiometricResource.h"

#include <vector>

#include "platform/device/ProcessLocal.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/HomeScreenState.h"

namespace springboard {

namespace {

struct SharedInstanceSlot {
    std::shared_ptr<BiometricResource> instance;
};

const device::ProcessLocal<SharedInstanceSlot> processResource;

}  // namespace

std::shared_ptr<BiometricResource> BiometricResource::sharedInstance() {
    SharedInstanceSlot& slot = processResource.get();
    if (!slot.instance)
        slot.instance = runtime::allocAs<BiometricResource>(kClassName);
    return slot.instance;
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
    const runtime::Id self = shared_from_this();
    for (const runtime::Id& observer : observers) {
        if (observer->respondsToSelector("biometricResource:observeEvent:"))
            runtime::msgSend(observer, "biometricResource:observeEvent:", self, event);
    }
}

}  // namespace springboard
